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
// Creates or truncates the file and writes the bytes; false when the file
// can't be made or any write or the close fails.
bool WriteFileBytes(std::string path, const void* data, size_t size);
// Copies a file, or a folder with everything in it; links are copied as links.
bool CopyPath(std::string source, std::string destination, bool overwrite);
// Whether `inner` is `outer` or lies inside it, links resolved.
bool PathLiesWithin(std::string inner, std::string outer);
bool FileExists(std::string path);
bool IsDirectory(std::string path);
bool RemoveFile(std::string path);
bool GetPluginModulePath(std::string& out);
bool GetPluginFolderAndName(std::string& folder, std::string& name);
bool GetUserProfileFolder(std::string& out);
bool ExpandHomePath(std::string path, std::string& out);
std::string FileExtensionOf(std::string path);

// A new folder only this user can enter (mode 0700) in the system's
// temporary folder; false when none can be made.
bool MakePrivateFolder(std::string& out);
// Removes a folder and everything in it; false when something stays.
bool RemoveFolder(std::string path);
// Copies `source` over `destination` through a uniquely named file beside
// it, renamed into place: an existing file is replaced only by a whole copy
// and stays when the copy fails.
bool ReplaceFileWithCopy(std::string source, std::string destination);
// Whether a file can be made in `folder`: a uniquely named empty file is
// made there and removed again.
bool CanCreateFileIn(std::string folder);
