/*
 * Checks how entity records meet datasets and statements. It covers which members an expression
 * selects, how an entity class is recognised and found among a record's ancestors, and how column
 * values become member values. It also covers how a record reads its current row, how members
 * become insert and where parameters, how members copy between records and how an entity list
 * fills from a dataset or a select. Calls named EntityInfo see only the entity class's members,
 * while those named Object also see members a business class declares below it.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

#include "data/anydb.h"
#include "data/entity/entityinfo.h"
#include "data/entity/memberexpression.h"
#include "data/entity/rtti.h"
#include "data/entityinfolist.h"
#include "model/entities.h"

using namespace Qt::StringLiterals;

namespace {

// An order as the order screens hold it: the line list is not a column.
class TTestOrder : public TEntity_Order {
    // Lines is an ordinary field, not a declared member, so reading a row leaves it at its initial
    // value.
    ENTITY_CLASS_INFO(TTestOrder, TEntity_Order)
    QStringList Lines{u"kept"_s};
};

// Declares a persisted member below the entity class: reachable through its own class only.
class TTestOrderWithBill : public TEntity_Order {
    // Bill follows the inherited OrderID and CashDateTime in the member list. GetEntityInfoClass
    // still answers TEntity_Order, so EntityInfo reads and where params skip Bill.
    ENTITY_MEMBERS(TTestOrderWithBill, TEntity_Order, (String, Bill))
};

// Has members but no entity class among its ancestors.
class TNoEntityRecord : public TMyEntityInfo {
    // GetEntityInfoClass returns null here, so reads, params and copies on it all come back empty.
    ENTITY_MEMBERS(TNoEntityRecord, TMyEntityInfo, (Integer, OrderID))
};

struct TColumn {
    QString Name;
    TFieldType Type;
};

// Fields are added before the rows are loaded, and each row's values are taken in the order of
// AColumns.
std::unique_ptr<TDataSet> MakeDataSet(const QList<TColumn>& AColumns, QList<QVariantList> ARows) {
    auto dataSet = std::make_unique<TDataSet>();
    for (const TColumn& column : AColumns) dataSet->AddField(column.Name, column.Type);
    dataSet->LoadRows(std::move(ARows));
    return dataSet;
}

// A one-row dataset whose fields come from a shared layout, as the session's selects give them.
std::unique_ptr<TDataSet> LayoutDataSet(const QList<TColumn>& AColumns, const QVariantList& ARow) {
    QList<TFieldLayout::TFieldDef> fields;
    for (const TColumn& column : AColumns) fields.append({column.Name, column.Type, 0});
    auto dataSet = std::make_unique<TDataSet>();
    // Each call builds a fresh layout, so datasets made by separate calls never share one.
    dataSet->SetFieldLayout(std::make_shared<const TFieldLayout>(fields));
    dataSet->LoadRows({ARow});
    return dataSet;
}

// Collects each parameter's FieldName, the column it binds to, which can differ from the member
// name once a member is renamed.
QStringList ParamFieldNames(const TAnyDB& ADB) {
    QStringList names;
    for (int i = 0; i < ADB.Params().Count(); ++i) names << ADB.Params()[i].FieldName;
    return names;
}

QString Joined(const QList<TMemberInfo>& AMembers) {
    QStringList names;
    for (const TMemberInfo& member : AMembers) names << member.Name;
    return names.join(u',');
}

}  // namespace

// all, in any case and with spaces around it, selects every member. A following -Name excludes
// that whole name in any case, so -Out leaves OutID, and "- OutID" with a space excludes nothing.
// Full-width spaces, minus signs and commas separate like their ASCII forms. A lone -CardNo or
// empty text selects nothing, and TableName, fkeyidvalue and KeyIDName are never selected, even
// when named.
TEST(MemberExpression, SelectsMembersByInclusionAndExclusionLists) {
    struct TCase {
        QString Expression;
        QString Member;
        bool TakesPart;
    };
    const QList<TCase> cases = {
        {u"all"_s, u"OutID"_s, true},
        {u"  All  "_s, u"OutID"_s, true},
        {u"all -OutID"_s, u"OutID"_s, false},
        {u"all -OutID"_s, u"OrderID"_s, true},
        {u"all -outid"_s, u"OutID"_s, false},
        {u"all -Out"_s, u"OutID"_s, true},
        {u"all -OutID -OrderID"_s, u"OrderID"_s, false},
        {u"all -OutID -OrderID"_s, u"OutDateTime"_s, true},
        {u"all - OutID"_s, u"OutID"_s, true},
        {u"ALL　－TransID"_s, u"TransID"_s, false},
        {u"ALL　－TransID"_s, u"MemberID"_s, true},
        {u"CardNo MemberName"_s, u"MemberName"_s, true},
        {u"CardNo MemberName"_s, u"CardCode"_s, false},
        {u"CardNo MemberName"_s, u"Card"_s, false},
        {u"CardNo，membername"_s, u"MemberName"_s, true},
        {u"-CardNo"_s, u"CardNo"_s, false},
        {u""_s, u"CardNo"_s, false},
        {u"all"_s, u"TableName"_s, false},
        {u"all"_s, u"fkeyidvalue"_s, false},
        {u"KeyIDName"_s, u"KeyIDName"_s, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(MemberInExpression(c.Member, c.Expression), c.TakesPart)
            << c.Expression.toStdString() << " / " << c.Member.toStdString();
    }
}

// An entity class name begins with TEntity_, T_Entity_, TEntityInfo_ or T_EntityInfo_ in any case.
// TEntityOrder lacks the underscore, and TMyEntityInfo matches none of these, so neither counts.
TEST(ClassInfo, EntityClassesAreRecognisedByNamePrefixInAnyCase) {
    const QList<std::pair<QString, bool>> cases = {
        {u"TEntity_Order"_s, true},      {u"tentity_order"_s, true},
        {u"T_Entity_Order"_s, true},     {u"TEntityInfo_Order"_s, true},
        {u"T_ENTITYINFO_Order"_s, true}, {u"TEntityOrder"_s, false},
        {u"TMyEntityInfo"_s, false},     {u"TOrder"_s, false},
    };
    for (const auto& [className, isEntity] : cases)
        EXPECT_EQ(TClassInfo(className, nullptr, {}).IsEntityClass(), isEntity) << className.toStdString();
}

// Members lists the inherited members before the class's own, each in declaration order.
TEST(ClassInfo, BusinessClassesFindTheirEntityClassAndInheritItsMembers) {
    const TTestOrderWithBill order;
    ASSERT_NE(order.GetEntityInfoClass(), nullptr);
    EXPECT_EQ(order.GetEntityInfoClass()->ClassName(), u"TEntity_Order"_s);
    EXPECT_EQ(Joined(order.ClassInfo().Members()), u"OrderID,CashDateTime,Bill"_s);
    EXPECT_EQ(TNoEntityRecord().GetEntityInfoClass(), nullptr);
}

// A null value becomes the type's empty value, which for TDateTime is 2.0, the serial of
// 1900-01-01, not 0. The metatype is compared too: a date-time variant comes back as a plain
// double, a qlonglong as int, and any non-zero number as true.
TEST(MemberConversion, DatabaseValuesBecomeMemberValuesByType) {
    struct TCase {
        QVariant Value;
        TMemberType Type;
        QVariant Expected;
    };
    const QList<TCase> cases = {
        {QVariant(), TMemberType::TDateTime, 2.0},
        {QVariant(), TMemberType::Boolean, false},
        {QVariant(), TMemberType::Integer, 0},
        {QVariant(), TMemberType::Double, 0.0},
        {QVariant(), TMemberType::String, QString()},
        {VarFromDateTime(45000.25), TMemberType::TDateTime, 45000.25},
        {VarFromDateTime(45000.25), TMemberType::Double, 45000.25},
        {2, TMemberType::Boolean, true},
        {0, TMemberType::Boolean, false},
        {qlonglong(7), TMemberType::Integer, 7},
        {3, TMemberType::Double, 3.0},
        {u"美甲"_s, TMemberType::String, u"美甲"_s},
    };
    for (const TCase& c : cases) {
        const QVariant converted = TxRtti::VariantToValue(c.Value, c.Type);
        EXPECT_EQ(converted.metaType(), c.Expected.metaType()) << int(c.Type);
        EXPECT_EQ(converted, c.Expected) << int(c.Type);
    }
}

// Columns match member names in any case (ORDERID), and columns without a member are skipped. The
// result names the members read. On the same row, the EntityInfo read fills only the entity
// class's members and leaves Bill empty, while the Object read fills Bill as well.
TEST(EntityRead, ReadsOnlyTheEntityClassMembersFromTheCurrentRow) {
    const auto dataSet = MakeDataSet({{u"ORDERID"_s, TFieldType::ftInteger},
                                      {u"MemberID"_s, TFieldType::ftInteger},
                                      {u"Bill"_s, TFieldType::ftMemo},
                                      {u"CashDateTime"_s, TFieldType::ftDateTime}},
                                     {{12, 3, u"receipt"_s, VarFromDateTime(45000.5)}});
    TTestOrder order;
    EXPECT_EQ(order.ReadFromDataset(*dataSet), u"OrderID,CashDateTime"_s);
    EXPECT_EQ(order.OrderID, 12);
    EXPECT_EQ(order.CashDateTime, 45000.5);
    EXPECT_EQ(order.Lines, QStringList{u"kept"_s});

    TTestOrderWithBill withBill;
    TAnyDB db;
    EXPECT_EQ(db.ReadSingleRecord_EntityInfo(*dataSet, withBill), u"OrderID,CashDateTime"_s);
    EXPECT_TRUE(withBill.Bill.isEmpty());
    EXPECT_EQ(db.ReadSingleRecord_Object(*dataSet, withBill), u"OrderID,CashDateTime,Bill"_s);
    EXPECT_EQ(withBill.Bill, u"receipt"_s);
}

// A null column resets its member rather than keeping the old value: 0, NullDateTime, false, empty
// text and 0.0. A smallint flag holding 2 reads as true, and the Remarks member is read from
// MemberRemarks.
TEST(EntityRead, NullColumnsGiveEmptyValuesAndAnyNonZeroFlagIsTrue) {
    const auto dataSet = MakeDataSet({{u"MemberID"_s, TFieldType::ftInteger},
                                      {u"MemberBirth"_s, TFieldType::ftDateTime},
                                      {u"IsLost"_s, TFieldType::ftSmallint},
                                      {u"IsTimeLimited"_s, TFieldType::ftSmallint},
                                      {u"MemberRemarks"_s, TFieldType::ftMemo},
                                      {u"Balance"_s, TFieldType::ftFloat}},
                                     {{QVariant(), QVariant(), QVariant(), 2, QVariant(), QVariant()}});
    TEntity_Member member;
    member.MemberID = 5;
    member.MemberBirth = 40000;
    member.IsLost = true;
    member.Remarks = u"old"_s;
    member.Balance = 9.5;
    member.ReadFromDataset(*dataSet);
    EXPECT_EQ(member.MemberID, 0);
    EXPECT_EQ(member.MemberBirth, NullDateTime);
    EXPECT_FALSE(member.IsLost);
    EXPECT_TRUE(member.IsTimeLimited);
    EXPECT_TRUE(member.Remarks.isEmpty());
    EXPECT_EQ(member.Balance, 0.0);
}

// Remarks is stored in MemberRemarks and EndDateTime in DeadDateTime, so the columns named Remarks
// and EndDateTime are ignored when reading. The expression and the returned list use member names
// in any case, while each parameter's FieldName and ParamName use the column name.
TEST(EntityRead, RenamedMembersUseTheirColumnsBothWays) {
    const auto dataSet =
        MakeDataSet({{u"Remarks"_s, TFieldType::ftString},
                     {u"EndDateTime"_s, TFieldType::ftDateTime},
                     {u"MemberRemarks"_s, TFieldType::ftMemo},
                     {u"DeadDateTime"_s, TFieldType::ftDateTime}},
                    {{u"wrong"_s, VarFromDateTime(1), u"regular"_s, VarFromDateTime(45100)}});
    TEntity_Member member;
    EXPECT_EQ(member.ReadFromDataset(*dataSet), u"Remarks,EndDateTime"_s);
    EXPECT_EQ(member.Remarks, u"regular"_s);
    EXPECT_EQ(member.EndDateTime, 45100.0);

    TAnyDB db;
    EXPECT_EQ(db.AddInParams_FromEntifyInfo(member, u"remarks EndDateTime"_s), u"Remarks,EndDateTime"_s);
    EXPECT_EQ(ParamFieldNames(db), (QStringList{u"MemberRemarks"_s, u"DeadDateTime"_s}));
    EXPECT_EQ(db.Params()[0].ParamName, u"MemberRemarks"_s);
    EXPECT_EQ(db.Params()[1].VariantValue, VarFromDateTime(45100));
}

// A closed dataset, or one with no rows, reads nothing and leaves every member as it was.
TEST(EntityRead, WithoutACurrentRowTheRecordIsUnchanged) {
    auto inactive = MakeDataSet({{u"OrderID"_s, TFieldType::ftInteger}}, {{4}});
    inactive->Close();
    const auto empty = MakeDataSet({{u"OrderID"_s, TFieldType::ftInteger}}, {});
    for (const TDataSet* dataSet : {inactive.get(), empty.get()}) {
        TEntity_Order order;
        order.OrderID = 9;
        EXPECT_TRUE(order.ReadFromDataset(*dataSet).isEmpty());
        EXPECT_EQ(order.OrderID, 9);
    }
}

// What a class learnt about one layout must not be applied to another.
TEST(EntityRead, EachLayoutIsMappedOnItsOwn) {
    // The second pass repeats every read after the class has already met each layout, so what was
    // kept from the first pass must not carry over to another layout. A column missing from a
    // layout leaves its member alone, so CashDateTime keeps 45001.25 after keyOnly; a null column,
    // by contrast, resets it.
    const auto inOrder =
        LayoutDataSet({{u"OrderID"_s, TFieldType::ftInteger}, {u"CashDateTime"_s, TFieldType::ftDateTime}},
                      {3, VarFromDateTime(45000.5)});
    const auto reordered = LayoutDataSet({{u"CASHDATETIME"_s, TFieldType::ftDateTime},
                                          {u"WaiterName"_s, TFieldType::ftString},
                                          {u"orderid"_s, TFieldType::ftInteger}},
                                         {VarFromDateTime(45001.25), u"Ann"_s, 4});
    const auto keyOnly = LayoutDataSet({{u"OrderID"_s, TFieldType::ftInteger}}, {5});
    for (int pass = 0; pass < 2; ++pass) {
        TEntity_Order order;
        EXPECT_EQ(order.ReadFromDataset(*inOrder), u"OrderID,CashDateTime"_s);
        EXPECT_EQ(order.OrderID, 3);
        EXPECT_EQ(order.CashDateTime, 45000.5);
        EXPECT_EQ(order.ReadFromDataset(*reordered), u"OrderID,CashDateTime"_s);
        EXPECT_EQ(order.OrderID, 4);
        EXPECT_EQ(order.CashDateTime, 45001.25);
        EXPECT_EQ(order.ReadFromDataset(*keyOnly), u"OrderID"_s);
        EXPECT_EQ(order.OrderID, 5);
        EXPECT_EQ(order.CashDateTime, 45001.25);

        TEntity_Waiter waiter;
        EXPECT_EQ(waiter.ReadFromDataset(*reordered), u"WaiterName"_s);
        EXPECT_EQ(waiter.WaiterName, u"Ann"_s);
        EXPECT_TRUE(waiter.ReadFromDataset(*inOrder).isEmpty());
    }
}

// Once fields are moved (caption tables do) or added, a name may lead elsewhere than in the layout: the
// first of two same-named columns in display order wins, and a calculated field can supply a member.
TEST(EntityRead, FieldsMovedOrAddedAfterTheLayoutAreFoundByName) {
    struct TCase {
        const char* Change;
        std::function<void(TDataSet&)> Apply;
        int OrderID;
        TDateTime CashDateTime;
    };
    const QList<TCase> cases = {
        {"none", [](TDataSet&) {}, 1, 0},
        {"second OrderID moved first", [](TDataSet& d) { d.Fields()[1]->SetIndex(0); }, 2, 0},
        {"calculated CashDateTime",
         [](TDataSet& d) {
             d.AddField(u"CashDateTime"_s, TFieldType::ftDateTime, 0, TFieldKind::fkCalculated);
             d.SetOnCalcFields([](TDataSet& c) { c.FieldByName(u"CashDateTime"_s)->SetValue(45002.0); });
         },
         1, 45002.0},
    };
    // Each case starts from a fresh layout whose two columns both name OrderID, holding 1 and 2.
    // Moving the second column to index 0 makes it the first in display order, so 2 is read. A
    // calculated CashDateTime added later supplies 45002.
    for (const TCase& c : cases) {
        const auto dataSet = LayoutDataSet(
            {{u"OrderID"_s, TFieldType::ftInteger}, {u"ORDERID"_s, TFieldType::ftInteger}}, {1, 2});
        TEntity_Order order;
        order.ReadFromDataset(*dataSet);  // the layout's own mapping is made and kept first
        c.Apply(*dataSet);
        order.ReadFromDataset(*dataSet);
        EXPECT_EQ(order.OrderID, c.OrderID) << c.Change;
        EXPECT_EQ(order.CashDateTime, c.CashDateTime) << c.Change;
    }
}

// Parameters follow the members' declaration order, the excluded TransID is absent, and every one
// is an input parameter.
TEST(EntityParams, InsertParamsFollowDeclarationOrderWithoutExcludedKey) {
    TEntity_MemberTrans trans;
    TAnyDB db;
    const QString used = db.AddInParams_FromEntifyInfo(trans, u"all -TransID"_s);
    const QStringList expected = {u"MemberID"_s,      u"CardNo"_s,      u"MemberName"_s,  u"TransType"_s,
                                  u"TransDateTime"_s, u"InMoney"_s,     u"AcceptMoney"_s, u"PresentMoney"_s,
                                  u"OutMoney"_s,      u"OldMoney"_s,    u"NewMoney"_s,    u"Point"_s,
                                  u"OrderID"_s,       u"CashierName"_s, u"TransDesc"_s};
    EXPECT_EQ(used, expected.join(u','));
    EXPECT_EQ(ParamFieldNames(db), expected);
    for (int i = 0; i < db.Params().Count(); ++i)
        EXPECT_EQ(db.Params()[i].ParamDirection, TAnyParamDirection::pdIn);
}

// Each parameter keeps its member's type: the TDateTime member becomes a date-time variant rather
// than a plain double, and the flag a bool.
TEST(EntityParams, MemberValuesBecomeParamsOfTheirType) {
    TEntity_ServiceOut line;
    line.OutDateTime = 45000.75;
    line.OrderID = 7;
    line.ServiceName = u"修甲"_s;
    line.OutQty = 2.5;
    line.DianZhong = true;
    TAnyDB db;
    db.AddInParams_FromEntifyInfo(line, u"OutDateTime OrderID ServiceName OutQty DianZhong"_s);
    const QVariantList expected = {VarFromDateTime(45000.75), 7, u"修甲"_s, 2.5, true};
    ASSERT_EQ(db.Params().Count(), expected.size());
    for (int i = 0; i < db.Params().Count(); ++i) {
        EXPECT_EQ(db.Params()[i].VariantValue.metaType(), expected[i].metaType()) << i;
        EXPECT_EQ(db.Params()[i].VariantValue, expected[i]) << i;
    }
}

// EntityInfo where params take only OrderID, since Bill lies below the entity class and
// CashDateTime is excluded. After the params are cleared, the Object form adds Bill too.
TEST(EntityParams, WhereParamsComeFromTheEntityClassOnly) {
    TTestOrderWithBill order;
    order.OrderID = 15;
    order.Bill = u"text"_s;
    TAnyDB db;
    EXPECT_EQ(db.AddWhereParams_FromEntityInfo(order, u"all -CashDateTime"_s), u"OrderID"_s);
    ASSERT_EQ(db.Params().Count(), 1);
    EXPECT_EQ(db.Params()[0].ParamDirection, TAnyParamDirection::pdWhere);
    EXPECT_EQ(db.Params()[0].VariantValue, 15);

    db.ClearParamsAndSqlText();
    EXPECT_EQ(db.AddWhereParams_FromObject(order, u"all -CashDateTime"_s), u"OrderID,Bill"_s);
}

TEST(EntityParams, ARecordWithoutEntityClassTakesNoPart) {
    TNoEntityRecord record;
    record.OrderID = 3;
    TAnyDB db;
    EXPECT_TRUE(db.AddInParams_FromEntifyInfo(record, u"all"_s).isEmpty());
    EXPECT_TRUE(db.AddWhereParams_FromEntityInfo(record, u"all"_s).isEmpty());
    EXPECT_EQ(db.Params().Count(), 0);

    const auto dataSet = MakeDataSet({{u"OrderID"_s, TFieldType::ftInteger}}, {{8}});
    EXPECT_TRUE(record.ReadFromDataset(*dataSet).isEmpty());
    EXPECT_EQ(record.OrderID, 3);

    // Copying is refused in both directions when either side has no entity class.
    TEntity_Order order;
    EXPECT_TRUE(record.CopyFromOtherInfo(&order, u"all"_s).isEmpty());
    EXPECT_TRUE(order.CopyFromOtherInfo(&record, u"all"_s).isEmpty());
}

// Only members that both classes declare and the expression selects are copied, so TransID stays
// 77 and OldPoint 12. Unset members such as MemberName are copied too. In the reverse copy Point
// is selected but not shared, so only TransID moves, and a null source copies nothing.
TEST(EntityCopy, CopiesSharedSelectedMembersBetweenEntityClasses) {
    TEntity_MemberTrans money;
    money.TransID = 40;
    money.MemberID = 6;
    money.CardNo = u"A0006"_s;
    money.TransDateTime = 45010.5;
    money.Point = 30;
    TEntity_PointTrans points;
    points.TransID = 77;
    points.OldPoint = 12;

    EXPECT_EQ(points.CopyFromOtherInfo(&money, u"all -TransID"_s),
              u"MemberID,CardNo,MemberName,TransType,TransDateTime,CashierName"_s);
    EXPECT_EQ(points.TransID, 77);
    EXPECT_EQ(points.MemberID, 6);
    EXPECT_EQ(points.CardNo, u"A0006"_s);
    EXPECT_EQ(points.TransDateTime, 45010.5);
    EXPECT_EQ(points.OldPoint, 12);

    TEntity_MemberTrans target;
    EXPECT_EQ(points.CopyToOtherInfo(&target, u"transid point"_s), u"TransID"_s);
    EXPECT_EQ(target.TransID, 77);
    EXPECT_EQ(target.Point, 0);
    EXPECT_TRUE(points.CopyFromOtherInfo(nullptr, u"all"_s).isEmpty());
}

namespace {

// Answers every select with the waiter rows it holds, or with an inactive dataset when the query fails.
class TWaiterSession : public TAnyDB {
public:
    QList<QVariantList> Rows;
    bool Fails = false;
    QString LastSelect;

    // Records the trimmed SQL, then asks the base for the dataset. On failure that dataset is
    // returned as it comes; otherwise the two waiter fields are added before Rows is loaded into
    // it.
    std::unique_ptr<TDataSet> ExecuteAnyDataSet(bool AClearSqlImmediately) override {
        LastSelect = SqlText().trimmed();
        auto dataSet = TAnyDB::ExecuteAnyDataSet(AClearSqlImmediately);
        if (Fails) return dataSet;
        dataSet->AddField(u"WaiterName"_s, TFieldType::ftString);
        dataSet->AddField(u"Remarks"_s, TFieldType::ftString);
        dataSet->LoadRows(Rows);
        return dataSet;
    }
};

QStringList WaiterNames(const TMyEntityInfoList<TEntity_Waiter>& AList) {
    QStringList names;
    for (const auto& waiter : AList) names << waiter->WaiterName;
    return names;
}

}  // namespace

// Reading starts from the first row even with the dataset at its last, and appends after the
// records already in the list. A closed dataset adds nothing.
TEST(EntityList, ReadsEveryRowFromTheFirstAndAppends) {
    const auto dataSet = MakeDataSet({{u"WaiterName"_s, TFieldType::ftString}}, {{u"Ann"_s}, {u"Bo"_s}});
    dataSet->Last();
    TMyEntityInfoList<TEntity_Waiter> list;
    list.AddNew()->WaiterName = u"Cy"_s;
    list.ReadAllRecordsFromDataSet(*dataSet);
    EXPECT_EQ(WaiterNames(list), (QStringList{u"Cy"_s, u"Ann"_s, u"Bo"_s}));

    dataSet->Close();
    list.ReadAllRecordsFromDataSet(*dataSet);
    EXPECT_EQ(list.Count(), 3);
}

// LoadAllRecordsBySQL empties the list before filling it and sends the given select through the
// session. When the select fails, the list is left empty.
TEST(EntityList, LoadBySqlReplacesTheRecords) {
    TWaiterSession session;
    session.Rows = {{u"Ann"_s, u"day"_s}, {u"Bo"_s, QVariant()}};
    TMyEntityInfoList<TEntity_Waiter> list;
    list.AddNew()->WaiterName = u"Old"_s;

    list.LoadAllRecordsBySQL(session, u"select * from t_Waiter"_s);
    EXPECT_EQ(session.LastSelect, u"select * from t_Waiter"_s);
    EXPECT_EQ(WaiterNames(list), (QStringList{u"Ann"_s, u"Bo"_s}));
    EXPECT_EQ(list[0]->Remarks, u"day"_s);

    session.Fails = true;
    list.LoadAllRecordsBySQL(session, u"select * from t_Waiter"_s);
    EXPECT_TRUE(list.IsEmpty());
}
