#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TAnyDB;
class TDataSet;

// The statement that re-reads the goods or the services for one node of their type tree.
class TTypeQuery {
public:
    static TTypeQuery ForGoods(const QString& ANodeText);
    static TTypeQuery ForServices(const QString& ANodeText);

    // Runs the statement into ADataSet on ADB; an editable dataset keeps it as its select statement, so
    // reopening it stays on the node. Goods stay on the current goods item when the new rows hold it.
    bool Open(TAnyDB& ADB, TDataSet& ADataSet) const;

private:
    TTypeQuery(QStringList ASqlLines, QList<QPair<QString, QVariant>> AParams, QString AKeptField);

    QVariant KeptValue(const TDataSet& ADataSet) const;
    void RunInto(TAnyDB& ADB, TDataSet& ADataSet) const;

    QStringList FSqlLines;
    QList<QPair<QString, QVariant>> FParams;
    QString FKeptField;  // the field whose value picks the current row again; empty: back to the first row
};
