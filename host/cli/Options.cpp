/*
 * Turns hostsim's command line into an Options value. One pass over the arguments stores options
 * as they come and gathers the rest as positional; rules that span several options are checked
 * after it, so their order on the line doesn't matter for those. The small parsers accept a value
 * only when the whole text is used up. On failure `error` holds the message and `options` may be
 * partly filled.
 */
#include "Options.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "model/Document.h"

namespace hostsim {

const char* const kUsage =
    "usage:\n"
    "  hostsim [OPTIONS] COMMAND [PAYLOAD]          send one panel event, print the replies\n"
    "  hostsim [OPTIONS] --script COMMAND [PAYLOAD] send one script message, print the reply\n"
    "  hostsim [OPTIONS] --run FILE.jsonl           one request per line, replies one per line\n"
    "\n"
    "PAYLOAD is a JSON text or @FILE (default {}). A --run line is\n"
    "  {\"event\": COMMAND, \"data\": PAYLOAD}  or  {\"script\": COMMAND, \"data\": PAYLOAD}\n"
    "with PAYLOAD a JSON value (sent dumped) or a string (sent as it is). Every\n"
    "line is read and checked before the first is sent.\n"
    "\n"
    "options:\n"
    "  --plugin PATH   the plug-in module (default: com.zavik.aip next to hostsim)\n"
    "  --open DOC      open a native document (repeatable)\n"
    "  --new WxH       create an empty document of W by H points (each at most 8191.5)\n"
    "                  of the documents opened or created, the last given is current\n"
    "  --save OUT      save the current document afterwards\n"
    "  --render OUT.png  after the requests ran, draw the current document (every\n"
    "                  artboard, in the box around them) into an RGB PNG on white\n"
    "  --artboard N    with --render: only artboard N (1 for the first)\n"
    "  --ppi R         with --render: pixels per inch (default 72, at most 2400)\n"
    "  --help          this text\n"
    "\n"
    "exit codes: 0 every request was answered (whatever its \"error\"), 1 bad command\n"
    "line or unreadable input, 2 the plug-in failed to load or start.\n";

namespace {

// Text after @ names a file whose bytes become the payload unchanged; other text, even empty, is
// the payload itself. Whether it is JSON isn't checked here.
bool ReadPayload(const std::string& text, std::string& payload, std::string& error) {
  if (text.empty() || text[0] != '@') {
    payload = text;
    return true;
  }
  std::ifstream in(text.substr(1), std::ios::binary);
  if (!in) {
    error = "cannot read " + text.substr(1);
    return false;
  }
  std::stringstream content;
  content << in.rdbuf();
  payload = content.str();
  return true;
}

bool ParseSize(const std::string& text, std::pair<double, double>& size) {
  double w = 0, h = 0;
  char x = 0;
  std::istringstream in(text);
  // "612x792" reads as 612, 'x', 792. Extraction skips blanks, so "612 x 792" passes too.
  if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || !hostapp::DocumentSideFits(w) ||
      !hostapp::DocumentSideFits(h))
    return false;
  in >> std::ws;
  // Trailing blanks pass, "612x792pt" doesn't. The test is eof() rather than the stream's state,
  // because skipping blanks on a stream already at its end can set the fail bit.
  if (!in.eof()) return false;
  size = {w, h};
  return true;
}

bool ParseWhole(const std::string& text, int& value) {
  std::istringstream in(text);
  // A number too large for int fails the extraction. "2.5" reads as 2 and is then refused for the
  // ".5" left over.
  if (!(in >> value) || value < 1) return false;
  in >> std::ws;
  return in.eof();
}

// The usage text and the --ppi message spell this limit out, so they must change with it.
constexpr double kMaxRenderPpi = 2400;

bool ParsePpi(const std::string& text, double& value) {
  std::istringstream in(text);
  // Written as !(value > 0) so that a NaN would be refused as well.
  if (!(in >> value) || !(value > 0) || value > kMaxRenderPpi) return false;
  in >> std::ws;
  return in.eof();
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  std::vector<std::string> positional;
  bool renderPpiGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument whatever it looks like: "--save --render" saves to a file named
    // "--render". Advancing `i` keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      // Help ends the parsing at once, so the later checks never reject a line that asks for it;
      // arguments before it must still parse.
      options.help = true;
      return true;
    } else if (arg == "--plugin") {
      if (!value(options.pluginPath)) return false;
    } else if (arg == "--open") {
      std::string path;
      if (!value(path)) return false;
      options.openPaths.push_back(path);
    } else if (arg == "--new") {
      std::string text;
      if (!value(text)) return false;
      std::pair<double, double> size;
      if (!ParseSize(text, size)) {
        error = "--new takes WxH in points, each above 0 and at most 8191.5, such as 612x792";
        return false;
      }
      options.newSize = size;
      // Keeps the place of --new among the --open options: for "--open a --new 612x792 --open b"
      // this is 1, so b came last. A repeated --new overwrites both the size and the place.
      options.opensBeforeNew = options.openPaths.size();
    } else if (arg == "--save") {
      if (!value(options.savePath)) return false;
    } else if (arg == "--render") {
      if (!value(options.renderPath)) return false;
    } else if (arg == "--artboard") {
      std::string text;
      int n = 0;
      if (!value(text)) return false;
      if (!ParseWhole(text, n)) {
        error = "--artboard takes a whole number from 1";
        return false;
      }
      options.renderArtboard = n;
    } else if (arg == "--ppi") {
      std::string text;
      if (!value(text)) return false;
      if (!ParsePpi(text, options.renderPpi)) {
        error = "--ppi takes a number above 0 and at most 2400";
        return false;
      }
      // The default is 72 too, so an explicit "--ppi 72" can't be told from the value alone.
      renderPpiGiven = true;
    } else if (arg == "--run") {
      if (!value(options.runFile)) return false;
    } else if (arg == "--script") {
      options.script = true;
    } else if (arg.size() > 1 && arg.rfind("--", 0) == 0) {
      // Only a leading "--" marks an unknown option; an argument such as "-x" counts as
      // positional.
      error = "unknown option " + arg;
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  // Checked after the loop, so that --ppi may stand before --render.
  if (options.renderPath.empty() && (options.renderArtboard || renderPpiGiven)) {
    error = "--artboard and --ppi go with --render";
    return false;
  }
  // With --run the requests come from the file, so this returns before a COMMAND is demanded.
  if (!options.runFile.empty()) {
    if (!positional.empty() || options.script) {
      error = "--run takes no COMMAND";
      return false;
    }
    return true;
  }
  if (positional.empty() || positional.size() > 2) {
    error = positional.empty() ? "no COMMAND given" : "too many arguments";
    return false;
  }
  options.command = positional[0];
  // A payload file is read only once the rest of the line is accepted. Without a second positional
  // the payload stays "{}".
  if (positional.size() == 2 && !ReadPayload(positional[1], options.payload, error)) return false;
  return true;
}

}  // namespace hostsim
