/*
 * Builds the statement for one node of the goods or service type tree. There are three cases: the
 * all node reads every row, the catch-all node reads the catch-all values and NULL types, and any
 * other node reads its own type. Open saves the key of the current row, runs the lines and
 * parameters through the database object into the dataset, and then moves back to that key. Goods
 * keep GoodsName as the key; services keep no field and go back to the first row.
 */
#include "catalogue/typequery.h"

#include <utility>

#include "catalogue/typetree.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "data/livedataset.h"

using namespace Qt::StringLiterals;

namespace {

// The catch-all values: the database finds NULL types only with "is null".
const QString Other1 = u"其它"_s;
const QString Other2 = u"其他"_s;
const QString Other3 = u""_s;

}  // namespace

TTypeQuery::TTypeQuery(QStringList ASqlLines, QList<QPair<QString, QVariant>> AParams, QString AKeptField)
    : FSqlLines(std::move(ASqlLines)), FParams(std::move(AParams)), FKeptField(std::move(AKeptField)) {}

TTypeQuery TTypeQuery::ForGoods(const QString& ANodeText) {
    const QString kept = u"GoodsName"_s;
    if (ANodeText == TTypeTree::AllNodeText())
        return {{u"Select * from t_Goods Order By GoodsType,GoodsName"_s}, {}, kept};
    if (ANodeText == TTypeTree::OtherNodeText())
        return {{u"Select * from t_Goods where (GoodsType=:GoodsType1) or (GoodsType=:GoodsType2) or "
                 u"(GoodsType=:GoodsType3) or (GoodsType is null) Order by GoodsType,GoodsName"_s},
                {{u"GoodsType1"_s, Other1}, {u"GoodsType2"_s, Other2}, {u"GoodsType3"_s, Other3}},
                kept};
    // The node text is bound as a parameter, so a type containing quotes needs no escaping in the
    // SQL.
    return {{u"Select * from t_Goods where GoodsType=:GoodsType Order by GoodsType,GoodsName"_s},
            {{u"GoodsType"_s, ANodeText}},
            kept};
}

TTypeQuery TTypeQuery::ForServices(const QString& ANodeText) {
    const QString select = u"select * from t_Service"_s;
    const QString order = u"order by ServiceType,ServiceName"_s;
    if (ANodeText == TTypeTree::AllNodeText()) return {{select, order}, {}, {}};
    if (ANodeText == TTypeTree::OtherNodeText())
        return {{select,
                 u"where (ServiceType=:ServiceType1)or (ServiceType=:ServiceType2) or "
                 u"(ServiceType=:ServiceType3) or (ServiceType is null)"_s,
                 order},
                {{u"ServiceType1"_s, Other1}, {u"ServiceType2"_s, Other2}, {u"ServiceType3"_s, Other3}},
                {}};
    return {{select, u"where ServiceType=:ServiceType"_s, order}, {{u"ServiceType"_s, ANodeText}}, {}};
}

bool TTypeQuery::Open(TAnyDB& ADB, TDataSet& ADataSet) const {
    // The key is read before RunInto replaces the rows it comes from.
    const QVariant kept = KeptValue(ADataSet);
    RunInto(ADB, ADataSet);
    // A dataset that failed to open has no row to locate, so the method returns false before
    // trying.
    if (!ADataSet.Active()) return false;
    // Opening leaves the first row current, which is where a vanished goods item leaves it too.
    if (!kept.isNull()) ADataSet.Locate(FKeptField, kept, false);
    return true;
}

QVariant TTypeQuery::KeptValue(const TDataSet& ADataSet) const {
    // An empty dataset has no current row, so no key is kept.
    if (FKeptField.isEmpty() || ADataSet.IsEmpty()) return {};
    const TField* field = ADataSet.FindField(FKeptField);
    // A dataset without the kept field keeps nothing, and Open then stays on the first row.
    return field ? field->Value() : QVariant();
}

void TTypeQuery::RunInto(TAnyDB& ADB, TDataSet& ADataSet) const {
    // Clearing first keeps the text and parameters of an earlier statement out. Lines are then
    // added in order, so services send their select, where and order parts in that order.
    ADB.ClearParamsAndSqlText();
    for (const QString& line : FSqlLines) ADB.AddSqlText(line);
    for (const auto& [name, value] : FParams) ADB.AddInParam(name, value);
    // A live dataset opens through its own database call; any other dataset is filled by
    // DoOpen_DataSet.
    if (auto* live = qobject_cast<TLiveDataSet*>(&ADataSet))
        ADB.OpenLiveDataSet(*live);
    else
        ADB.DoOpen_DataSet(ADataSet);
}
