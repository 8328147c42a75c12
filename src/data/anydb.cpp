/*
 * Keeps the state every operation shares, a statement text stored as CR LF lines and a parameter
 * list, and turns that state into statements. The Do methods complete the text: they generate an
 * insert, update or delete from the parameters and append a where clause when the text has none.
 * They then hand the text to the virtual Execute methods. Most pass true, so text and parameters
 * are cleared once run and the next statement starts empty. In this class the Execute, open and
 * numbering methods run nothing and return 0, false, an empty text or an empty dataset; a concrete
 * database overrides them.
 */
#include "data/anydb.h"

#include "core/format.h"
#include "core/messagesink.h"

using namespace Qt::StringLiterals;

namespace {

// Other, and any kind the switch does not list, fall through to the general sentence after the
// switch.
QString ErrorSentence(TFbErrorKind AKind) {
    switch (AKind) {
        case TFbErrorKind::DuplicateKey:
            return u"已经有一条相同编号的记录，这次保存没有完成。"_s;
        case TFbErrorKind::TextTooLong:
            return u"有一段文字超过了数据库允许的长度，这次保存没有完成。"_s;
        case TFbErrorKind::ChangedElsewhere:
            return u"这条记录刚被另一台电脑修改或占用，请刷新后再试。"_s;
        case TFbErrorKind::ConnectionLost:
            return u"与数据库的连接已断开，请检查网络或重新启动本软件。"_s;
        case TFbErrorKind::ShutDown:
            return u"数据库暂时关闭了（正在数据库所在的电脑上恢复数据），请稍后再试。"_s;
        case TFbErrorKind::Other:
            break;
    }
    return u"数据库没有完成这次操作。"_s;
}

}  // namespace

TAnyDB::TAnyDB() = default;
TAnyDB::~TAnyDB() = default;

void TAnyDB::AddSqlText(const QString& S) {
    FSqlText += S;
    FSqlText += u"\r\n"_s;
}

void TAnyDB::SetSqlText(const QString& AText) {
    // Splitting on LF and chopping each line's CR stores text with either line ending as CR LF
    // lines: "a\r\nb\r\n" splits into "a\r", "b\r" and a trailing empty piece, which is dropped,
    // and is stored again as "a\r\nb\r\n".
    QStringList lines = AText.split(u'\n');
    // An empty AText still yields one empty line, so the stored text becomes a lone CR LF.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    FSqlText.clear();
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        AddSqlText(line);
    }
}

void TAnyDB::ClearParamsAndSqlText() {
    FAnyFieldParamList.Clear();
    FSqlText.clear();
}

void TAnyDB::ClearAll() {
    ClearParamsAndSqlText();
    FMemberList.clear();
}

bool TAnyDB::ExistWhereSQL() const {
    // Every line ends in CR LF, so a where that starts a later line is found by the "\nwhere "
    // form; both matches ignore case.
    const QString text = SqlText();
    return text.contains(u" where "_s, Qt::CaseInsensitive) ||
           text.contains(u"\nwhere "_s, Qt::CaseInsensitive);
}

bool TAnyDB::ExistInsertSQL() const {
    // Trimming lets leading spaces or blank lines come before the keyword.
    return SqlText().trimmed().startsWith(u"insert"_s, Qt::CaseInsensitive);
}
bool TAnyDB::ExistUpdateSQL() const {
    return SqlText().trimmed().startsWith(u"update"_s, Qt::CaseInsensitive);
}
bool TAnyDB::ExistDeleteSQL() const {
    return SqlText().trimmed().startsWith(u"delete"_s, Qt::CaseInsensitive);
}

bool TAnyDB::CheckSQL_UpdateDeleteExistWhere(bool AShowErrorBox) {
    // A statement with a where clause passes, and so does one that is neither an update nor a
    // delete.
    if (ExistWhereSQL()) return true;
    QString refusal;
    if (ExistUpdateSQL())
        refusal = u"Update语句中Where条件不能为空"_s;
    else if (ExistDeleteSQL())
        refusal = u"Delete语句中Where条件不能为空"_s;
    if (refusal.isEmpty()) return true;
    // The refusal is kept as the last error, with the kind Other.
    SetLastError(refusal);
    if (AShowErrorBox) MessageSink::Show(refusal, QString(), MB_ICONERROR);
    return false;
}

TAnyFieldParam* TAnyDB::AddParam(TAnyParamDirection ADirection, const QString& AFieldName,
                                 const QVariant& AVariantValue, const QString& AParamName) {
    TAnyFieldParam param;
    param.FieldName = AFieldName;
    param.ParamName = AParamName;
    param.ParamDirection = ADirection;
    param.VariantValue = AVariantValue;
    // The pointer comes from the list's Add, so callers such as the memo and stream forms can set
    // further fields on the stored parameter.
    return FAnyFieldParamList.Add(std::move(param));
}

TAnyFieldParam* TAnyDB::AddInParam(const QString& AFieldName, const QVariant& AVariantValue) {
    return AddParam(TAnyParamDirection::pdIn, AFieldName, AVariantValue, AFieldName);
}

TAnyFieldParam* TAnyDB::AddInParam_Memo(const QString& AFieldName, const QString& S) {
    // The variant is only 0 here; the text is held in MemoValue under the vtMemo type, and the
    // stream form below does the same with StreamValue.
    TAnyFieldParam* param = AddParam(TAnyParamDirection::pdIn, AFieldName, 0, AFieldName);
    param->ParamValueType = TAnyParamValueType::vtMemo;
    param->MemoValue = S;
    return param;
}

TAnyFieldParam* TAnyDB::AddInParam_Stream(const QString& AFieldName, const QByteArray& ABlob) {
    TAnyFieldParam* param = AddParam(TAnyParamDirection::pdIn, AFieldName, 0, AFieldName);
    param->ParamValueType = TAnyParamValueType::vtStream;
    param->StreamValue = ABlob;
    return param;
}

TAnyFieldParam* TAnyDB::AddWhereParam(const QString& AFieldName, const QVariant& AVariantValue) {
    return AddParam(TAnyParamDirection::pdWhere, AFieldName, AVariantValue, AFieldName);
}

TAnyFieldParam* TAnyDB::AddWhereParam(const QString& AFieldName, const QString& AParamName,
                                      const QVariant& AVariantValue) {
    return AddParam(TAnyParamDirection::pdWhere, AFieldName, AVariantValue, AParamName);
}

int TAnyDB::ExecuteCounted(int& ALastRowCount) {
    // Passing true clears the parameters and text once the statement has run; the count is also
    // kept in the given Last…RowCount member.
    ALastRowCount = ExecuteNonQuery(true);
    return ALastRowCount;
}

void TAnyDB::AppendWhereClauseIfMissing() {
    // When the caller has written a where clause, it stands, and the where parameters are not
    // turned into a clause here.
    if (!ExistWhereSQL()) AddSqlText(FAnyFieldParamList.GetWhereSqlText());
}

bool TAnyDB::DoInsert() {
    return ExecuteCounted(LastInsertRowCount) > 0;
}

bool TAnyDB::DoInsert(const QString& ATableName) {
    // With an empty table name, the text already built runs as it is.
    if (!ATableName.isEmpty()) SetSqlText(FAnyFieldParamList.GetInsertSqlText(ATableName));
    return DoInsert();
}

bool TAnyDB::DoInsertHoldSQL(const QString& ATableName) {
    SetSqlText(FAnyFieldParamList.GetInsertSqlText(ATableName));
    // Passing false keeps the parameters and text after a failed insert, which
    // DoInsert_ReturnNewNextID needs in order to try again with another key.
    LastInsertRowCount = ExecuteNonQuery(false);
    return LastInsertRowCount > 0;
}

int TAnyDB::DoInsert_ReturnNewNextID(const QString& ATableName, const QString& AKeyFieldName) {
    // Another writer may take the same maximum + 1 between our read and our insert: try the next key.
    int newID = 0;
    // At most three attempts are made, and a key of 0 from GetNextKeyID ends them at once.
    // Example: 41 is read, but another writer inserts 41 first, so the insert fails and the second
    // attempt reads 42.
    for (int attempt = 0; attempt < 3 && newID == 0; ++attempt) {
        const int id = GetNextKeyID(ATableName, AKeyFieldName);
        if (id == 0) break;
        // Every parameter for the key column is removed, both the one from a failed attempt and
        // any the caller added, so only the new key value is bound.
        while (DeleteParam(AKeyFieldName)) {
        }
        AddInParam(AKeyFieldName, id);
        if (DoInsertHoldSQL(ATableName)) newID = id;
    }
    // The held text and parameters are cleared whatever the outcome; the result stays 0 when no
    // attempt succeeded.
    ClearParamsAndSqlText();
    return newID;
}

bool TAnyDB::DoUpdate() {
    AppendWhereClauseIfMissing();
    return ExecuteCounted(LastUpdateRowCount) > 0;
}

bool TAnyDB::DoUpdate(const QString& ATableName) {
    // An update statement already written is kept; otherwise one is generated from the parameters
    // for the table.
    if (!ExistUpdateSQL() && !ATableName.isEmpty())
        SetSqlText(FAnyFieldParamList.GetUpdateSqlText(ATableName));
    return DoUpdate();
}

bool TAnyDB::DoUpdate(const QString& ATableName, const QString& AKeyParamName,
                      const QVariant& AKeyParamValue) {
    // The key becomes a where parameter, which DoUpdate turns into a clause when the text has no
    // where.
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return DoUpdate(ATableName);
}

bool TAnyDB::DoDelete() {
    // Any other text is taken as the table name: "Sales\r\n" becomes "delete from Sales " before
    // the where clause is appended.
    if (!ExistDeleteSQL()) SetSqlText(Format(u"delete from %s "_s, {SqlText().trimmed()}));
    AppendWhereClauseIfMissing();
    return ExecuteCounted(LastDeleteRowCount) > 0;
}

bool TAnyDB::DoDelete(const QString& ATableName) {
    // ATableName may itself be a whole delete statement, which is run as given.
    if (ATableName.trimmed().startsWith(u"delete"_s, Qt::CaseInsensitive))
        SetSqlText(ATableName);
    else
        SetSqlText(Format(u"delete from %s "_s, {ATableName}));
    return DoDelete();
}

bool TAnyDB::DoDelete(const QString& ATableName, const QString& AKeyParamName,
                      const QVariant& AKeyParamValue) {
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return DoDelete(ATableName);
}

bool TAnyDB::DoExecNonQuery(const QString& ASQL) {
    // Earlier parameters are dropped, so ASQL runs without any.
    ClearParamsAndSqlText();
    SetSqlText(ASQL);
    return ExecuteNonQuery(true) > 0;
}

void TAnyDB::PrepareSelectText(const QString& ASQL) {
    if (!ASQL.isEmpty()) SetSqlText(ASQL);
    AppendWhereClauseIfMissing();
}

std::unique_ptr<TDataSet> TAnyDB::DoSelect_AnyDataSet(const QString& ASQL) {
    PrepareSelectText(ASQL);
    return ExecuteAnyDataSet(true);
}

std::unique_ptr<TDataSet> TAnyDB::DoSelect_DataSet(const QString& ASQL) {
    return DoSelect_AnyDataSet(ASQL);
}

std::unique_ptr<TDataSet> TAnyDB::DoSelect_DataSet(const QString& ASQL, const QString& AKeyParamName,
                                                   const QVariant& AKeyParamValue) {
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return DoSelect_AnyDataSet(ASQL);
}

std::unique_ptr<TDataSet> TAnyDB::DoSelect_FirstRow(const QString& ASQL, const QString& AKeyParamName,
                                                    const QVariant& AKeyParamValue) {
    AddWhereParam(AKeyParamName, AKeyParamValue);
    PrepareSelectText(ASQL);
    // Unlike the other selects, this goes through ExecuteFirstRow, which a concrete database may
    // override to stop after one row.
    return ExecuteFirstRow(true);
}

std::unique_ptr<TDataSet> TAnyDB::DoSelect_ClientDataSet(const QString& ASQL) {
    auto dataSet = DoSelect_AnyDataSet(ASQL);
    // The dataset comes from DoSelect_AnyDataSet as usual; only its Opener link is cleared.
    dataSet->Opener = nullptr;
    return dataSet;
}

std::unique_ptr<TDataSet> TAnyDB::DoSelect_ClientDataSet(const QString& ASQL, const QString& AKeyParamName,
                                                         const QVariant& AKeyParamValue) {
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return DoSelect_ClientDataSet(ASQL);
}

QVariant TAnyDB::DoSelect_Scalar(const QString& ASQL) {
    PrepareSelectText(ASQL);
    return ExecuteScalar(true);
}

QVariant TAnyDB::DoSelect_Scalar(const QString& ASQL, const QString& AKeyParamName,
                                 const QVariant& AKeyParamValue) {
    AddWhereParam(AKeyParamName, AKeyParamValue);
    return DoSelect_Scalar(ASQL);
}

namespace {

// Conversion tries an int first, then a double cut toward zero, then falls back to 0: the text
// "12.7" gives 12, and text that is no number gives 0.
int ScalarToInt(const QVariant& AValue) {
    bool ok = false;
    const int value = AValue.toInt(&ok);
    if (ok) return value;
    const double number = AValue.toDouble(&ok);
    return ok ? int(number) : 0;
}

QString ScalarToStr(const QVariant& AValue) {
    return TField::ValueToString(AValue);
}

}  // namespace

int TAnyDB::DoSelect_ScalarInt(const QString& ASQL) {
    return ScalarToInt(DoSelect_Scalar(ASQL));
}

int TAnyDB::DoSelect_ScalarInt(const QString& ASQL, const QString& AKeyParamName,
                               const QVariant& AKeyParamValue) {
    return ScalarToInt(DoSelect_Scalar(ASQL, AKeyParamName, AKeyParamValue));
}

QString TAnyDB::DoSelect_ScalarStr(const QString& ASQL) {
    return ScalarToStr(DoSelect_Scalar(ASQL));
}

QString TAnyDB::DoSelect_ScalarStr(const QString& ASQL, const QString& AKeyParamName,
                                   const QVariant& AKeyParamValue) {
    return ScalarToStr(DoSelect_Scalar(ASQL, AKeyParamName, AKeyParamValue));
}

bool TAnyDB::DoSelect_ExistRecord(const QString& ATableName, const QString& AFieldName,
                                  const QVariant& AValue) {
    ClearParamsAndSqlText();
    AddWhereParam(AFieldName, AValue);
    // "first 1" limits the select to one row, and the where parameter supplies the condition.
    const auto dataSet = DoSelect_DataSet(Format(u"select first 1 * from %s "_s, {ATableName}));
    // A failed select gives an inactive dataset, which counts as no record.
    return dataSet->Active() && dataSet->RecordCount() > 0;
}

int TAnyDB::DoSelect_Strings(const QString& ASQL, QStringList& AStrings) {
    AStrings.clear();
    const auto dataSet = DoSelect_DataSet(ASQL);
    // A dataset with no columns gives an empty list and 0; otherwise the first column of every row
    // is read.
    if (dataSet->FieldCount() == 0) return 0;
    for (int row = 0; row < dataSet->RecordCount(); ++row)
        AStrings << TField::ValueToString(dataSet->RowValue(row, 0));
    return int(AStrings.size());
}

QStringList TAnyDB::DoSelect_StringList(const QString& ASQL) {
    QStringList list;
    DoSelect_Strings(ASQL, list);
    return list;
}

QStringList TAnyDB::DoSelect_ValueList(const QString& ASQL) {
    QStringList list;
    const auto dataSet = DoSelect_DataSet(ASQL);
    // A row of 5 and "Cash" becomes the line "5=Cash"; fewer than two columns gives no lines.
    if (dataSet->FieldCount() < 2) return list;
    for (int row = 0; row < dataSet->RecordCount(); ++row) {
        list << TField::ValueToString(dataSet->RowValue(row, 0)) + u'=' +
                    TField::ValueToString(dataSet->RowValue(row, 1));
    }
    return list;
}

int TAnyDB::GetRecordCount_ByForeignID(const QString& ATableName, const QString& AForeignFieldName,
                                       int AForeignID) {
    ClearParamsAndSqlText();
    // The placeholder is written into the statement itself, and the statement's " where " keeps
    // the select from appending a generated clause.
    AddWhereParam(u"AForeignID"_s, AForeignID);
    return DoSelect_ScalarInt(
        Format(u"select count(*) from %s where %s=:AForeignID"_s, {ATableName, AForeignFieldName}));
}

bool TAnyDB::EndTrans(bool AIsCommit) {
    return AIsCommit ? CommitTrans() : RollbackTrans();
}

QString TAnyDB::GetNextNo(const QString& ATableName, const QString& ANoFieldName, TDateTime ADateTime) {
    // Both field names derive from ANoFieldName: "BillNo" gives the date field "BillNo_Date" and
    // the ID field "BillNo_ID".
    return GetNextNo(ATableName, ANoFieldName + u"_Date"_s, ADateTime, ANoFieldName + u"_ID"_s);
}

int TAnyDB::ExecuteNonQuery(bool AClearSqlImmediately) {
    // The clearing happens even though nothing runs, so callers still find the session empty
    // afterwards.
    if (AClearSqlImmediately) ClearParamsAndSqlText();
    return 0;
}

QVariant TAnyDB::ExecuteScalar(bool AClearSqlImmediately) {
    if (AClearSqlImmediately) ClearParamsAndSqlText();
    return 0;
}

std::unique_ptr<TDataSet> TAnyDB::ExecuteAnyDataSet(bool AClearSqlImmediately) {
    if (AClearSqlImmediately) ClearParamsAndSqlText();
    return std::make_unique<TDataSet>();
}

bool TAnyDB::OpenLiveDataSet(TLiveDataSet&) {
    return false;
}
int TAnyDB::GetNextKeyID(const QString&, const QString&) {
    return 0;
}
QString TAnyDB::GetNextKeyNo(const QString&, const QString&, const QString&, TDateTime) {
    return {};
}
QString TAnyDB::GetNextNo(const QString&, const QString&, TDateTime, const QString&) {
    return {};
}
bool TAnyDB::DoOpen_DataSet(TDataSet&) {
    return false;
}
int TAnyDB::ExecuteWithValues(const QString&, const std::function<QVariant(const QString&)>&) {
    return 0;
}
std::unique_ptr<TDataSet> TAnyDB::OpenWithValues(const QString&,
                                                 const std::function<QVariant(const QString&)>&) {
    return std::make_unique<TDataSet>();
}

QString TAnyDB::LastErrorExplained() const {
    const QString sentence = ErrorSentence(FLastErrorKind);
    // With no database text, only the sentence is returned, with no trailing line break.
    return FLastError.isEmpty() ? sentence : sentence + u'\n' + FLastError;
}
