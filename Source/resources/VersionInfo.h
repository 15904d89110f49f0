#pragma once
// The version record of the plug-in.

constexpr const char* kPluginVersionPrefix = "2.0.0.";
constexpr int kPluginBuildNumber = 5786;
// The host interface the plug-in is built for.
constexpr int kHostInterfaceMajorVersion = 40;
constexpr int kHostInterfaceMinorVersion = 1;
