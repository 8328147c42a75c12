/*
 * Draws a bar chart of daily takings from the list given to SetDays, which stores the list and
 * schedules a repaint. Each paint scales every bar to the highest Cash value, so the tallest day
 * fills the plot. It writes that figure at the top right, the title at the top left, and the first
 * and last dates under the axis.
 */
#include "reports/ui/takingschart.h"

#include <QPainter>
#include <algorithm>

#include "core/format.h"

using namespace Qt::StringLiterals;

TTakingsChart::TTakingsChart(QWidget* AParent) : QWidget(AParent) {
    setObjectName(u"TakingsChart"_s);
    setMinimumSize(360, 150);
}

void TTakingsChart::SetDays(const QList<TDayTakings>& ADays) {
    FDays = ADays;
    update();
}

void TTakingsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QFontMetrics metrics = painter.fontMetrics();
    // The plot leaves one text line plus 6 px above it for the title, and the same below it for
    // the date labels.
    const QRect plot = rect().adjusted(8, metrics.height() + 6, -8, -(metrics.height() + 6));
    painter.drawText(rect().adjusted(8, 2, -8, 0), Qt::AlignLeft | Qt::AlignTop,
                     u"每日收款（各支付方式合计）"_s);
    if (FDays.isEmpty()) return;
    double highest = 0;
    for (const TDayTakings& day : FDays) highest = std::max(highest, day.Cash);
    painter.drawText(rect().adjusted(8, 2, -8, 0), Qt::AlignRight | Qt::AlignTop,
                     Format(u"最高 %.2f"_s, {highest}));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    // Each day gets an equal slot, and its bar takes 70% of the slot (at least 1 px), centred. A
    // 300 px plot with 10 days gives 30 px slots holding 21 px bars, each offset by 4.5 px.
    const double slot = double(plot.width()) / FDays.size();
    const double barWidth = std::max(1.0, slot * 0.7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().highlight());
    for (qsizetype i = 0; i < FDays.size(); ++i) {
        // Days at or below zero draw nothing. A highest value of 0 or less skips every bar, which
        // also keeps the height division from dividing by zero.
        if (highest <= 0 || FDays[i].Cash <= 0) continue;
        const double height = plot.height() * FDays[i].Cash / highest;
        painter.drawRect(
            QRectF(plot.left() + i * slot + (slot - barWidth) / 2, plot.bottom() - height, barWidth, height));
    }
    painter.setPen(palette().text().color());
    const QString first = FDays.front().Day.toString(u"MM-dd"_s);
    const QString last = FDays.back().Day.toString(u"MM-dd"_s);
    const QRect labels(plot.left(), plot.bottom() + 3, plot.width(), metrics.height());
    painter.drawText(labels, Qt::AlignLeft, first);
    // A single day shows its date once, at the left.
    if (FDays.size() > 1) painter.drawText(labels, Qt::AlignRight, last);
}
