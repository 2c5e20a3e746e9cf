// The toolkit (GTK, and GLib and GIO under it) keeps files of its own in the
// user's folders, whoever runs it: a file chooser, even cancelled, adds the
// recent-files list, the bookmarks folder and dconf's cache. Where those
// folders are another user's (root with that user's environment, as `su`
// without "-" leaves it), the toolkit is given folders of the program's own
// instead, so that nothing is made or changed there. Only the toolkit: the
// program's own settings, local data file and device store still look at the
// user's folders and refuse them as they are.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CToolkitFolders
{
public:
    // Where the toolkit gets its folders when they are not the running user's
    // to write in: the folders "config", "data", "cache" and "runtime" of a
    // "toolkit" folder in `privateFolder`, made owner-only. Without a private
    // folder, or when they cannot be made, folders that cannot be made at all:
    // the toolkit then keeps nothing.
    static std::string FolderFor(const std::string& privateFolder);

    // True when a user folder the toolkit would take (as GLib finds it in the
    // environment) is another user's, or is not an absolute path.
    static bool OthersFolders();

    // Before the toolkit starts: points its folders at FolderFor(privateFolder)
    // when OthersFolders(), and keeps it from reaching dconf.
    void BeforeStart(const std::string& privateFolder);
    // Once it has started: the toolkit keeps the folders it was given (GLib
    // reads them once) and records no recent files, and the environment is
    // the user's again for the program and the processes it starts.
    void AfterStart();

    bool Moved() const { return m_bMoved; }

private:
    bool m_bMoved = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
