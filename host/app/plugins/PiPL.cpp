/*
 * Reads a small JSON file beside a module into its two strings, or explains why it could not.
 */
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "plugins/LoadedPlugin.h"

namespace hostapp {

bool ReadPiPL(const std::string& modulePath, PiPL& pipl, std::string& reason) {
  const std::string path = modulePath + ".pipl";
  std::ifstream in(path);
  if (!in) {
    reason = "no PiPL resource at " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value, which is no object and so fails the
  // test below.
  const nlohmann::json resource = nlohmann::json::parse(text.str(), nullptr, false);
  if (!resource.is_object() || !resource.contains("name") || !resource["name"].is_string() ||
      !resource.contains("entryPoint") || !resource["entryPoint"].is_string()) {
    reason = "malformed PiPL resource " + path;
    return false;
  }
  // Written only after both fields passed, so a failure leaves the caller's record untouched.
  pipl.name = resource["name"].get<std::string>();
  pipl.entryPoint = resource["entryPoint"].get<std::string>();
  return true;
}

}  // namespace hostapp
