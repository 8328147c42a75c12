#pragma once

#include <QRect>

class TAnyDBFirebird;
class TConst;
class TDmFirebird;
class TlvOrder_Helper;
class TMsgBox;
class TVarMan;

// The objects that live for the whole run. Those that code without windows uses are declared beside
// their classes: the settings `Sys` (model/sys.h), the lists (model/globallists.h), the caption tables
// (captions/captiontables.h); the session is also GlobalDB().
extern TDmFirebird* DmFirebird;
extern TAnyDBFirebird* AnyDB;
extern TVarMan* VarMan;
extern TMsgBox* MsgBox;
extern TConst* Const;
extern TlvOrder_Helper* lvOrder_Helper;

// Creates them in their fixed order; the registry frees its objects in the reverse order.
void CreateGlobalObjects(const QRect& AWorkArea);
void FreeGlobalObjects();
