// Exports whose writes are cut short (a file size limit, as a full disk
// would): every format answers the item's failure and the file that stood
// at the final path stays as it was, with nothing left beside it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "ExportRoad.h"

namespace export_test {
namespace {

// Small enough that no whole export fits.
constexpr rlim_t kFileSizeLimit = 200;

class CutShortWriteRoad : public ExportRoad {
 protected:
  // The export's reply, run in a child process whose files may not grow
  // past the limit; writes past it fail with EFBIG instead of a signal.
  json ExportUnderFileSizeLimit(const json& extra) {
    int channel[2];
    if (::pipe(channel) != 0) return nullptr;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{kFileSizeLimit, kFileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const std::string reply = Export(extra).dump();
      for (size_t sent = 0; sent < reply.size();) {
        const ssize_t n = ::write(channel[1], reply.data() + sent, reply.size() - sent);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::_exit(0);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return json::parse(text, nullptr, false);
  }
};

TEST_F(CutShortWriteRoad, EveryFormatFailsTheItemAndKeepsTheFileThere) {
  for (const char* format : {"png", "jpg", "pdf", "svg", "eps", "ai", "psd", "tif"}) {
    SCOPED_TRACE(format);
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string target = OutPath(std::string("name.") + format);
    std::ofstream(target) << "old";
    const json reply = ExportUnderFileSizeLimit({{"formats", {format}}, {"artboardRange", "1"}});
    ASSERT_TRUE(reply.contains("Results")) << reply.dump();
    ASSERT_EQ(reply["Results"].size(), 1u);
    EXPECT_EQ(reply["Results"][0]["exportSuccessful"], false) << reply.dump();
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);

    // The same export without the limit writes the file.
    const json written = Export({{"formats", {format}}, {"artboardRange", "1"}});
    EXPECT_EQ(written["Results"][0]["exportSuccessful"], true) << written.dump();
    EXPECT_GT(fs::file_size(target), kFileSizeLimit);
  }
}

}  // namespace
}  // namespace export_test
