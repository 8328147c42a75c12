/*
 * Builds a frameless, always-on-top progress window that centres itself in the work area each time
 * it shows. Until the first progress report it shows only the title and a busy bar. ShowProgress
 * then fills in the text and bar and processes pending events, so the window repaints while the
 * restore runs in the caller.
 */
#include "backup/ui/dlgdatabaserestoring.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "data/firebird/firebirdrestore.h"
#include "platform/ui/workarea.h"
#include "widgets/fonts.h"

using namespace Qt::StringLiterals;

TDlgDatabaseRestoring::TDlgDatabaseRestoring(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(u"DlgDatabaseRestoring"_s);
    setWindowTitle(u"恢复"_s);
    setFont(SongTiFont());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame;
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 16, 20, 16);
    lblTitle = new QLabel(u"正在准备数据恢复，请稍侯。。。"_s);
    lblTitle->setObjectName(u"lblTitle"_s);
    lblTitle->setStyleSheet(u"color: red; font-weight: bold;"_s);
    lblProgress = new QLabel;
    lblProgress->setObjectName(u"lblProgress"_s);
    lblProgress->hide();
    pbProgress = new QProgressBar;
    pbProgress->setObjectName(u"pbProgress"_s);
    // A 0..0 range makes the bar a busy indicator until the first report.
    pbProgress->setRange(0, 0);
    column->addWidget(lblTitle);
    auto* row = new QHBoxLayout;
    row->addWidget(lblProgress, 1);
    row->addWidget(pbProgress, 1);
    column->addLayout(row);
    setFixedSize(520, 110);
}

void TDlgDatabaseRestoring::showEvent(QShowEvent* AEvent) {
    QDialog::showEvent(AEvent);
    const QRect area = WorkArea();
    // Centred in the work area, for example an area at x 0 and 1920 wide gives left edge (1920 -
    // 520) / 2 = 700.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TDlgDatabaseRestoring::ShowProgress(const TRestoreProgress& AProgress) {
    lblProgress->setText(AProgress.Text);
    // The text stays hidden until some work is reported done.
    if (AProgress.Done > 0) lblProgress->show();
    // Total is raised to at least 1 so the bar never falls back to busy: Total 0 and Done 0 give
    // range 0..1 at 0, and Done above Total is clipped to it.
    pbProgress->setRange(0, std::max(AProgress.Total, 1));
    pbProgress->setValue(std::min(AProgress.Done, std::max(AProgress.Total, 1)));
    // Without this, nothing would repaint while the restore blocks the event loop.
    QApplication::processEvents();
}
