// What the Linux share service accepts as a share name, an account name, a
// folder path or a free text before it hands any of them to a tool. Every
// one of them comes from outside (the local data file, the server entries),
// so anything a tool could read as an option or as a second field is refused.
#pragma once

#include <string>

// 1 to 80 characters; no control character, none of  % < > * ? | / \ + = ; : " , [ ]
// and no leading '-' or blank, no trailing blank.
bool IsValidShareName(const std::string& name);
// 1 to 32 characters of letters, digits, '_', '.', '-', not starting with
// '-' and not all digits; an optional final '$'.
bool IsValidAccountName(const std::string& name);
// An absolute path of at most 4095 bytes without control characters.
bool IsValidSharePath(const std::string& path);
// At most 256 bytes without control characters and without a leading '-'.
bool IsValidShareText(const std::string& text);
// At most 256 bytes without NUL, CR or LF (it travels as a line on a tool's
// standard input).
bool IsValidPassword(const std::string& password);
