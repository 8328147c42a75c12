#include "app/globalobjects.h"

#include "app/const.h"
#include "app/msgbox.h"
#include "core/messagesink.h"
#include "core/varman.h"
#include "data/anydbfirebird.h"
#include "data/dmfirebird.h"
#include "data/globaldb.h"
#include "data/paramsizelist.h"
#include "model/sys.h"

TDmFirebird* DmFirebird = nullptr;
TAnyDBFirebird* AnyDB = nullptr;
TVarMan* VarMan = nullptr;
TMsgBox* MsgBox = nullptr;
TConst* Const = nullptr;

void CreateGlobalObjects(const QRect& AWorkArea) {
    DmFirebird = new TDmFirebird;
    AnyDB = new TAnyDBFirebird;
    AnyDB->BindIBDatabase(&DmFirebird->IBDatabase1, &DmFirebird->IBTransaction1);
    SetGlobalDB(AnyDB);
    VarMan = new TVarMan;
    VarMan->AddObject(new TMsgBox, MsgBox);
    MessageSink::SetHandler([](const QString& AText, const QString& ACaption, int AFlags) {
        return MsgBox ? MsgBox->Show(AText, ACaption, AFlags) : 0;
    });
    VarMan->AddObject(new TConst, Const);
    VarMan->AddObject(new TSys(AWorkArea), Sys);
    InitParamSizeList();
}

void FreeGlobalObjects() {
    MessageSink::SetHandler(nullptr);
    delete VarMan;
    VarMan = nullptr;
    SetGlobalDB(nullptr);
    delete AnyDB;
    AnyDB = nullptr;
    delete DmFirebird;
    DmFirebird = nullptr;
}
