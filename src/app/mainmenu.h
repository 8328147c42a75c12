#pragma once

#include <QIcon>
#include <QList>

#include "app/menuentry.h"

// The main window's menu definition: the groups and entries of its navigation tree, their captions and
// pictures, and what choosing each entry does. Commands that need the main window itself are put in by
// the main window (Find(...)->OnClick) before the tree is built.
class TMainMenu {
public:
    TMainMenu();
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;

    TMenuEntry* Find(const QString& AName) { return Items.Find(AName); }

    TMenuEntry Items;  // its entries are the groups
    QList<QIcon> Images;
};
