#pragma once
// File and folder operations the commands share. None of them throws: every
// failure answers false or an empty text.
#include <string>

#include "sdk/FilePath.h"

std::string JoinPath(std::string folder, std::string name);
// Creates every missing folder of `path`; paths without a drive letter get
// one after their first character, as the panel sends them ("D/out").
bool CreateFolders(std::string path, ai::FilePath& out);
bool CopySingleFile(std::string source, std::string destination);
bool CopyPath(std::string source, std::string destination, bool overwrite);
bool FileExists(std::string path);
bool IsDirectory(std::string path);
bool RemoveFile(std::string path);
bool GetPluginModulePath(std::string& out);
bool GetPluginFolderAndName(std::string& folder, std::string& name);
bool GetUserProfileFolder(std::string& out);
bool ExpandHomePath(std::string path, std::string& out);
std::string FileExtensionOf(std::string path);
