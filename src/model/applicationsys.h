#pragma once

#include <QRect>
#include <QString>

// A window rectangle as stored: left, top, width, height.
struct TWect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TWect&, const TWect&) = default;
};

// Where the main window goes: its normal rectangle and whether it is maximized.
struct TFormPlacement {
    TWect Wect;
    bool Maximized = false;
};

// The program's folders and computer name, and the main window's placement kept in the registry
// between runs. The settings object derives from it.
class TApplicationSys {
public:
    // AWorkArea: the desktop without the task bar, which placements must fit in.
    explicit TApplicationSys(const QRect& AWorkArea);
    virtual ~TApplicationSys() = default;

    void SetRegPath(const QString& AFullRegPath) { FullRegPath = AFullRegPath; }
    void SetMinWidthHeight(int AMinWidth, int AMinHeight);
    void SetDefaultPos(int ALeft, int ATop, int AWidth, int AHeight);
    // A default rectangle of the given share of the work area, centred.
    void SetDefaultPos_Center(double AHeightRate, double AWidthRate);
    TWect DefaultWect() const { return {DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight}; }

    // Reads the stored placement and corrects it to fit the work area; false (APlacement untouched) when
    // there is no registry path.
    bool LoadFromReg_MainFormPosition(TFormPlacement& APlacement) const;
    // Stores the maximized flag, and the rectangle only for a normal window, so that a maximized window
    // keeps the last normal rectangle for the next run.
    bool SaveToReg_MainFormPosition(const TWect& ABounds, bool AMaximized) const;

    // Tests run the program's start-up against a folder of their own instead of the executable's.
    static void SetProgramFolderForTests(const QString& AFolder);
    // The program's folder, with a trailing separator (ExeDir of every instance).
    static QString ProgramDir();

    // A stopwatch for measuring by hand.
    void TickCount_Begin();
    void TickCount_ShowBox(const QString& ACaption, bool AReBegin);

    QString PCName;
    QString WinDir;
    QString SysDir;
    QString ExeDir;  // with a trailing separator
    QString TempDir;
    QString FullRegPath;

protected:
    quint32 FOldTickCount = 0;
    int F_MinWidth = 400;
    int F_MinHeight = 400;
    int DefaultLeft = 0;
    int DefaultTop = 0;
    int DefaultWidth = 0;
    int DefaultHeight = 0;

private:
    bool FitsInWorkArea(const TWect& AWect) const;
    TWect CorrectedWect(TWect AWect) const;

    QRect FWorkArea;
};
