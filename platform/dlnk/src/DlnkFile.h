// Whole-file reads with a size bound, and writes that replace a file only
// after the new contents are complete on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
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

// Writes a temporary file beside path with the given mode (the umask
// applies), flushes it to disk and renames it over path. On failure the old
// file is untouched and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, mode_t mode);

// Decides whether a temporary file is one of ours, by the name of its target
// and its first bytes (at most kTemporaryHeadSize, fewer in a shorter file).
using TemporaryFilter = std::function<bool(std::string_view target, std::string_view head)>;
constexpr std::size_t kTemporaryHeadSize = 16;

// Removes from path's folder the temporary files ("<target>.tmp-<pid>-<n>")
// that ended writers left, for every one `ours` accepts; those of a live
// process stay. WriteFileAtomically does this for its own target.
void RemoveStaleTemporaries(const std::string& path, const TemporaryFilter& ours);

// Creates the folder and every missing parent with mode 0700.
bool MakeFolders(const std::string& folder);

std::string FolderOf(const std::string& path);

} // namespace dlnk
