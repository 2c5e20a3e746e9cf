// Access lists as the tests see them: through getfacl's text.
#pragma once

#include <map>
#include <sstream>
#include <string>

// What each entry of getfacl's text lets its holder do once the mask has cut
// it ("user:nobody" -> "r-x", "default:group:" -> "r--"); the masks
// themselves are left out.
inline std::map<std::string, std::string> EffectiveRights(const std::string& getfacl)
{
    std::map<std::string, std::string> rights;
    std::istringstream lines(getfacl);
    std::string line;
    while (std::getline(lines, line))
    {
        const std::size_t permsAt = line.find_last_of(':', line.find('\t'));
        if (line.empty() || line[0] == '#' || permsAt == std::string::npos ||
            line.find("mask:") != std::string::npos)
            continue;
        std::string perms = line.substr(permsAt + 1, 3);
        if (std::size_t effective = line.find("#effective:"); effective != std::string::npos)
            perms = line.substr(effective + 11, 3);
        rights[line.substr(0, permsAt)] = perms;
    }
    return rights;
}
