#pragma once

#include <QString>

class QApplication;

// The process's way in: one instance only, unpacked into a real folder, not on drive C; then the main
// window runs the start-up and the message loop.
class TProgramEntry {
public:
    static constexpr const char16_t* InstanceName = u"lankesoft_meliva";

    // The exit code of the process.
    static int Run(QApplication& AApplication);
    // Qt's own texts (stock buttons, standard dialogs) in Chinese, whatever the system's language.
    static bool InstallQtTranslations(QApplication& AApplication);
    // Shows why the program refuses to run from here, or returns true.
    static bool FolderIsAccepted(const QString& AProgramFolder, const QString& AExePath);
};
