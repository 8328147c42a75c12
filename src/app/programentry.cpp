#include "app/programentry.h"

#include "model/sys.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include "app/mainform.h"
#include "core/messagesink.h"
#include "core/starttrace.h"
#include "platform/pathrules.h"
#include "platform/singleinstance.h"
#include "platform/terminationsignals.h"
#include "widgets/modalrunner.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

namespace {

// Traces the first window painted (the login window, or a message before it) and lets go.
class TFirstPaintTrace : public QObject {
protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override {
        const auto* widget = qobject_cast<QWidget*>(AObject);
        if (AEvent->type() == QEvent::Paint && widget && widget->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The step comes once the window has drawn itself.
            QTimer::singleShot(0, [] { StartTrace::Step("first window painted"); });
        }
        return false;
    }
};

}  // namespace

bool TProgramEntry::FolderIsAccepted(const QString& AProgramFolder, const QString& AExePath) {
    if (TPathRules::ContainsTemp(AProgramFolder)) {
        TModalRunner::ShowMessage(nullptr, u"请将软件完全解压缩到一个文件夹中再运行！"_s, u"无法运行软件"_s,
                                  MB_ICONERROR);
        return false;
    }
    if (TPathRules::IsOnDriveC(AExePath)) {
        TModalRunner::ShowMessage(nullptr, u"软件不能安装在C盘，请将软件安装到D盘、E盘。"_s, QString(),
                                  MB_ICONERROR);
        return false;
    }
    return true;
}

bool TProgramEntry::InstallQtTranslations(QApplication& AApplication) {
    auto* translator = new QTranslator(&AApplication);
    if (!translator->load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

int TProgramEntry::Run(QApplication& AApplication) {
    TFirstPaintTrace firstPaint;
    if (StartTrace::IsEnabled()) AApplication.installEventFilter(&firstPaint);
    InstallQtTranslations(AApplication);
    StartTrace::Step("translations");
    TSingleInstance instance(QString::fromUtf16(InstanceName));
    // One copy at a time on the database file beside the program; a database on a server takes any
    // number of tills, two on one machine included.
    if (TSys::DatabaseConnection(QCoreApplication::arguments()).ServerIP.isEmpty()) {
        // Taken at once, the lock is made once; only when it cannot be taken is there a holder to look
        // for. Without a lock (no writable folder for it) the program still runs; it only cannot keep a
        // second copy out.
        if (!instance.Acquire() && instance.OtherInstanceRunning()) return 0;
    }
    TProcedure::SetInstanceLock(&instance);
    StartTrace::Step("single instance");
    TTerminationSignals terminationSignals;
    bool terminated = false;
    TMainForm mainForm;
    // As the window's close button does, whatever modal window is open at the time.
    QObject::connect(&terminationSignals, &TTerminationSignals::Received, &mainForm, [&] {
        terminated = true;
        TModalRunner::DismissAll();
        mainForm.close();
    });
    const bool started =
        FolderIsAccepted(QCoreApplication::applicationDirPath(), QCoreApplication::applicationFilePath()) &&
        mainForm.FormCreate();
    int exitCode = terminated ? 0 : 1;
    if (started && !terminated) {
        mainForm.show();
        exitCode = AApplication.exec();
    }
    TProcedure::SetInstanceLock(nullptr);
    return exitCode;
}
