/*
 * Supplies the program's folders and computer name, and keeps the main window's rectangle across
 * runs in the registry under FullRegPath. Loading reads a maximized flag and four integers, then
 * CorrectedWect recentres a rectangle that leaves the work area. It falls back to the default
 * rectangle when the result is still outside or smaller than the minimum size. Load and save both
 * return false while FullRegPath is empty.
 */
#include "model/applicationsys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "platform/computername.h"
#include "platform/registrystore.h"

using namespace Qt::StringLiterals;

namespace {

const QString MaximizedValue = u"MainForm_IsMaximized"_s;
const QString NormalWectValue = u"MainForm_NormalWect"_s;

QString WithSeparator(const QString& AFolder) {
    return QDir::toNativeSeparators(AFolder + u'/');
}

// The function-local static exists before any instance and before Qt starts; empty means no
// override.
QString& ProgramFolderOverride() {
    static QString folder;
    return folder;
}

TWect ReadWect(const TRegistryStore& AKey, const QString& APrefix) {
    return {AKey.ReadInteger(APrefix + u"_Left"_s), AKey.ReadInteger(APrefix + u"_Top"_s),
            AKey.ReadInteger(APrefix + u"_Width"_s), AKey.ReadInteger(APrefix + u"_Height"_s)};
}

void WriteWect(TRegistryStore& AKey, const QString& APrefix, const TWect& AWect) {
    AKey.WriteInteger(APrefix + u"_Left"_s, AWect.Left);
    AKey.WriteInteger(APrefix + u"_Top"_s, AWect.Top);
    AKey.WriteInteger(APrefix + u"_Width"_s, AWect.Width);
    AKey.WriteInteger(APrefix + u"_Height"_s, AWect.Height);
}

}  // namespace

QString TApplicationSys::ProgramDir() {
    const QString& programFolder = ProgramFolderOverride();
    if (!programFolder.isEmpty()) return WithSeparator(programFolder);
    // Before the application object exists (the database is attached while Qt starts), as Qt would tell.
    if (!QCoreApplication::instance())
        return WithSeparator(QFileInfo(QFileInfo(u"/proc/self/exe"_s).canonicalFilePath()).path());
    return WithSeparator(QCoreApplication::applicationDirPath());
}

TApplicationSys::TApplicationSys(const QRect& AWorkArea) : FWorkArea(AWorkArea) {
    PCName = ComputerName();
#ifdef Q_OS_WIN
    WinDir = WithSeparator(qEnvironmentVariable("SystemRoot"));
    SysDir = WithSeparator(qEnvironmentVariable("SystemRoot") + u"/System32"_s);
#endif
    ExeDir = ProgramDir();
    TempDir = WithSeparator(QDir::tempPath());
    SetMinWidthHeight(400, 400);
    SetDefaultPos_Center(0.95, 0.95);
}

void TApplicationSys::SetProgramFolderForTests(const QString& AFolder) {
    ProgramFolderOverride() = AFolder;
}

void TApplicationSys::SetMinWidthHeight(int AMinWidth, int AMinHeight) {
    F_MinWidth = AMinWidth;
    F_MinHeight = AMinHeight;
}

void TApplicationSys::SetDefaultPos(int ALeft, int ATop, int AWidth, int AHeight) {
    DefaultLeft = ALeft;
    DefaultTop = ATop;
    DefaultWidth = AWidth;
    DefaultHeight = AHeight;
}

void TApplicationSys::SetDefaultPos_Center(double AHeightRate, double AWidthRate) {
    // Example: a 1920 by 1040 work area at 0.95 gives 1824 by 988, placed at left 48 and top 26.
    const int width = int(std::nearbyint(FWorkArea.width() * AWidthRate));
    const int height = int(std::nearbyint(FWorkArea.height() * AHeightRate));
    SetDefaultPos((FWorkArea.width() - width) / 2, (FWorkArea.height() - height) / 2, width, height);
}

bool TApplicationSys::FitsInWorkArea(const TWect& AWect) const {
    // Both corners strictly inside: a corner on the right or bottom edge is already outside.
    const auto inside = [this](int x, int y) {
        return x >= FWorkArea.left() && x < FWorkArea.left() + FWorkArea.width() && y >= FWorkArea.top() &&
               y < FWorkArea.top() + FWorkArea.height();
    };
    return inside(AWect.Left, AWect.Top) && inside(AWect.Left + AWect.Width, AWect.Top + AWect.Height);
}

TWect TApplicationSys::CorrectedWect(TWect AWect) const {
    if (!FitsInWorkArea(AWect)) {
        // Example: an 800 by 600 rectangle stored at left 3000 in a work area of (0, 0, 1920,
        // 1040) moves to left 560, top 220.
        AWect.Left = FWorkArea.left() + (FWorkArea.width() - AWect.Width) / 2;
        AWect.Top = FWorkArea.top() + (FWorkArea.height() - AWect.Height) / 2;
    }
    // A rectangle wider or taller than the work area fails again after centring, as does one under
    // the minimum, and both give the default.
    if (AWect.Width < F_MinWidth || AWect.Height < F_MinHeight || !FitsInWorkArea(AWect))
        return DefaultWect();
    return AWect;
}

bool TApplicationSys::LoadFromReg_MainFormPosition(TFormPlacement& APlacement) const {
    if (FullRegPath.isEmpty()) return false;
    TFormPlacement stored;
    TRegistryStore key;
    // With no key or values, the rectangle stays zero and corrects to the default, and Maximized
    // stays false.
    if (key.OpenKey(FullRegPath, true)) {
        if (key.ValueExists(MaximizedValue)) stored.Maximized = key.ReadBool(MaximizedValue);
        stored.Wect = ReadWect(key, NormalWectValue);
    }
    stored.Wect = CorrectedWect(stored.Wect);
    APlacement = stored;
    return true;
}

bool TApplicationSys::SaveToReg_MainFormPosition(const TWect& ABounds, bool AMaximized) const {
    if (FullRegPath.isEmpty()) return false;
    TRegistryStore key;
    if (!key.OpenKey(FullRegPath, true)) return false;
    key.WriteBool(MaximizedValue, AMaximized);
    if (!AMaximized) WriteWect(key, NormalWectValue, ABounds);
    return true;
}

void TApplicationSys::TickCount_Begin() {
    FOldTickCount = TClock::GetTickCount();
}

void TApplicationSys::TickCount_ShowBox(const QString& ACaption, bool AReBegin) {
    // Shows the ticks since TickCount_Begin in an information box; with AReBegin, the next measure
    // starts from now.
    const quint32 elapsed = TClock::GetTickCount() - FOldTickCount;
    MessageSink::Show(Format(u"%d"_s, {elapsed}), ACaption, MB_ICONINFORMATION);
    if (AReBegin) TickCount_Begin();
}
