#include <QApplication>

#include "app/programentry.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return TProgramEntry::Run(application);
}
