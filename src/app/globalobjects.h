#pragma once

#include <QRect>

// The objects that live for the whole run, each declared in the header of its own type: the session
// `AnyDB` (data/anydbfirebird.h), the settings `Sys` (model/sys.h), the message box `MsgBox`
// (widgets/msgbox.h), `Const` (model/const.h), the recharge and point rules (model/putmoneyrules.h,
// model/pointrule.h), the caption tables (captions/captiontables.h), the catalogue lists (model/goods.h,
// model/goodstypelist.h, model/service.h), the open orders (orders/orderlist.h) and the open-order
// list's helper (app/lvorder_helper.h).

// Creates them in their fixed order, the session first unless made already; they are freed in the reverse
// order.
void CreateGlobalObjects(const QRect& AWorkArea);
// Makes the session alone, for the early attach (app/earlyattach.h).
void CreateDatabaseSession();
void FreeGlobalObjects();
