#pragma once

#include <QRect>

class TAnyDBFirebird;
class TConst;
class TDmFirebird;
class TMsgBox;
class TVarMan;

// The objects that live for the whole run. The settings object is `Sys` (model/sys.h) and the
// session is also reachable as GlobalDB() from code without windows.
extern TDmFirebird* DmFirebird;
extern TAnyDBFirebird* AnyDB;
extern TVarMan* VarMan;
extern TMsgBox* MsgBox;
extern TConst* Const;

// Creates them in their fixed order; the registry frees its objects in the reverse order.
void CreateGlobalObjects(const QRect& AWorkArea);
void FreeGlobalObjects();
