/*
 * Creates and frees the objects that live for the whole run. CreateDatabaseSession can run alone
 * first, for the early attach; CreateGlobalObjects then reuses that session and registers each
 * further object with a TVarMan, which FreeGlobalObjects deletes. Freeing removes the launcher and
 * the message handler, waits for any early opening still running, and then deletes the registry,
 * the session and the Firebird components, in that order.
 */
#include "app/globalobjects.h"

#include "app/earlyattach.h"
#include "app/lvorder_helper.h"
#include "app/uiman.h"
#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "captions/langlistviewman_forres.h"
#include "core/messagesink.h"
#include "core/varman.h"
#include "data/anydbfirebird.h"
#include "data/firebird/dmfirebird.h"
#include "data/paramsizelist.h"
#include "model/const.h"
#include "model/goods.h"
#include "model/goodstypelist.h"
#include "model/memberlevel.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/orderlist.h"
#include "widgets/msgbox.h"

namespace {

// The connection and transaction components behind the session, and the registry that frees the rest.
TDmFirebird* DmFirebird = nullptr;
TVarMan* VarMan = nullptr;

}  // namespace

void CreateDatabaseSession() {
    // A second call, from CreateGlobalObjects after the early attach, keeps the session already
    // made.
    if (AnyDB) return;
    DmFirebird = new TDmFirebird;
    AnyDB = new TAnyDBFirebird;
    // The session works through the data module's connection and transaction, so the module must
    // outlive it; FreeGlobalObjects deletes the module last.
    AnyDB->BindIBDatabase(&DmFirebird->IBDatabase1, &DmFirebird->IBTransaction1);
}

void CreateGlobalObjects(const QRect& AWorkArea) {
    CreateDatabaseSession();
    VarMan = new TVarMan;
    VarMan->AddObject(new TMsgBox, MsgBox);
    MessageSink::SetHandler([](const QString& AText, const QString& ACaption, int AFlags) {
        // A message raised while MsgBox is null returns 0 instead of being shown.
        return MsgBox ? MsgBox->Show(AText, ACaption, AFlags) : 0;
    });
    VarMan->AddObject(new TConst, Const);
    VarMan->AddObject(new TLangDataSetMan_ForRes, LangDataSetMan);
    VarMan->AddObject(new TLangListViewMan_ForRes, LangListViewMan);
    // The settings fill the rule objects, so those exist first.
    VarMan->AddObject(new TPutMoneyRuleList, PutMoneyRuleList);
    VarMan->AddObject(new TPointRules, PointRules);
    VarMan->AddObject(new TSys(*AnyDB, *PutMoneyRuleList, *PointRules, AWorkArea), Sys);
    VarMan->AddObject(new TOrderList, OrderList);
    VarMan->AddObject(new TGoodsList, GoodsList);
    VarMan->AddObject(new TGoodsTypeList, GoodsTypeList);
    VarMan->AddObject(new TServiceList, ServiceList);
    VarMan->AddObject(new TMemberLevelList, MemberLevelList);
    VarMan->AddObject(new TlvOrder_Helper, lvOrder_Helper);
    InitParamSizeList();
    TUIMan::InstallLauncher(true);
}

void FreeGlobalObjects() {
    TUIMan::InstallLauncher(false);
    MessageSink::SetHandler(nullptr);
    // The early opening runs on AnyDB, so it must end before the session is deleted below.
    TEarlyAttach::Wait();
    delete VarMan;
    VarMan = nullptr;
    delete AnyDB;
    AnyDB = nullptr;
    delete DmFirebird;
    DmFirebird = nullptr;
}
