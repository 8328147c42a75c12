/*
 * Builds the statistics dialog for an edition without reports: a message, plus a button placed
 * first in the button row that opens the page for the jump name main_NoReport.
 */
#include "app/dlgnoreport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

TDlgNoReport::TDlgNoReport(QWidget* AParent) : TBaseDlgClose(AParent) {
    setObjectName(u"DlgNoReport"_s);
    setWindowTitle(u"统计报表"_s);
    ContentLayout()->addWidget(new QLabel(u"本版本没有统计报表功能。"_s));
    btnShowReportDemo = new QPushButton(u"查看统计报表样式"_s);
    btnShowReportDemo->setObjectName(u"btnShowReportDemo"_s);
    // Index 0 puts the demo button ahead of any button already in the row.
    ButtonLayout()->insertWidget(0, btnShowReportDemo);
    connect(btnShowReportDemo, &QPushButton::clicked, this,
            [] { TProcedure::OpenUrl_ByJumpName(u"main_NoReport"_s); });
}
