#include "model/sys.h"

using namespace Qt::StringLiterals;

TSys* Sys = nullptr;

TSys::TSys(const QRect& AWorkArea) : TApplicationSys(AWorkArea) { FdbFilePath = ExeDir + u"db.dat"_s; }

void TSys::Init() {
    SetRegPath(u"Software\\岚柯软件工作室\\Meliva"_s);
    SetMinWidthHeight(400, 400);
    SetDefaultPos_Center(0.95, 0.95);
    CashierName = u"收银员001"_s;
}
