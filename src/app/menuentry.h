#pragma once

#include <QString>
#include <functional>
#include <vector>

// One entry of a menu definition: a group holds sub-entries, a command holds an action. The menu is
// never shown as a menu bar; trees are built from it, and their nodes point at its entries, so a menu
// keeps its shape once a tree has been built from it.
struct TMenuEntry {
    using TAction = std::function<void(TMenuEntry& AEntry)>;

    QString Name;
    QString Caption;  // "-" is a separator
    bool Visible = true;
    int ImageIndex = -1;  // into the menu's pictures; below 0 when the entry has none of its own
    int Tag = 0;          // an action sets it to 1 to ask for the main window's refresh
    TAction OnClick{};
    std::vector<TMenuEntry> Items{};

    bool IsSeparator() const;
    // This entry or the first one below it with that name; nullptr when there is none.
    TMenuEntry* Find(const QString& AName);
};
