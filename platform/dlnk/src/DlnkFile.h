// Whole-file reads with a size bound, and the folders that files are
// written into (the writes themselves: FileReplace.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dlnk
{

enum class FileRead
{
    Ok,
    Missing,
    TooLarge,
    Failed, // not a regular file, no access, or an I/O error
};

FileRead ReadWholeFile(const std::string& path, std::size_t maxSize, std::vector<uint8_t>& out);

// Creates the folder and every missing parent with mode 0700
// (VlrMakePrivateFolder); false when it is not the user's.
bool MakeFolders(const std::string& folder);

std::string FolderOf(const std::string& path);

} // namespace dlnk
