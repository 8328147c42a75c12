#include "widgets/procedure.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QWidget>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "captions/langlistviewman_forres.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "platform/programstarter.h"
#include "platform/singleinstance.h"
#include "platform/ui/xprinter.h"
#include "widgets/fadeouthintpanel.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {
TSingleInstance* InstanceLock = nullptr;
}

void TProcedure::SetInstanceLock(TSingleInstance* ALock) {
    InstanceLock = ALock;
}

void TProcedure::RestartApp() {
    if (AnyDB) AnyDB->CloseConnection();
    QCoreApplication::quit();
    if (InstanceLock) InstanceLock->Release();
    for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    TProgramStarter::StartDetached(QCoreApplication::applicationFilePath());
}

void TProcedure::MsgStop_ConnectingDatabaseIsFailed(const QString& AReason) {
    const QString sentence = u"连接数据库失败，请重新启动计算机之后再尝试打开本软件！"_s;
    MsgBox->Show(AReason.isEmpty() ? sentence : sentence + u'\n' + AReason, u"数据库连接失败"_s,
                 MB_ICONERROR);
}

void TProcedure::ShowHintText(QWidget* AControl, const QString& AText, int AIconFlag) {
    auto* hint = new TFadeOutHintPanel;
    hint->SetColor(QColor(0xA6, 0xCA, 0xF0));
    hint->SetPosition_Center(AControl, 300, 70);
    hint->ShowHintText(AText, 1000, AIconFlag);
}

void TProcedure::LoadLangFormRes() {
    LangDataSetMan->LoadFromRes(u"Lang_DataSet"_s, u"LANG"_s);
    LangListViewMan->LoadFromRes(u"Lang_ListView"_s, u"LANG"_s);
}

void TProcedure::FillPrintersToCbo(QComboBox* ACbo) {
    QStringList printers;
    TxPrinter::GetSortedPrinterList(printers, true);
    ACbo->clear();
    ACbo->addItems(printers);
}
