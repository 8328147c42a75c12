// The yardstick of the start-up benchmark: a bare Qt dialog with one line edit, linked with Qt Widgets
// only, so that it loads no more than such a dialog needs. It writes the line the program's start-up trace
// writes once its first window has painted.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

class TFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override {
        const auto* widget = qobject_cast<QWidget*>(AObject);
        if (AEvent->type() == QEvent::Paint && widget && widget->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::fprintf(stderr, "first window painted\n");
                std::fflush(stderr);
            });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TFirstPaint firstPaint;
    application.installEventFilter(&firstPaint);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLineEdit);
    dialog.show();
    return application.exec();
}
