/*
 * Holds the program-wide settings: shop, printing and backup settings from the first t_Sys row,
 * guide flags kept in the registry, and recharge and point rules written into objects passed in by
 * reference. It also chooses the database connection, caches the server time, and backs the
 * database up into dated folders. Init sets defaults, after which LoadFromDB and LoadFromReg fill
 * the fields.
 */
#include "model/sys.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/datasetutils.h"
#include "data/firebird/fbfilecopy.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/tillsettings.h"
#include "platform/computername.h"
#include "platform/pathrules.h"
#include "platform/registrystore.h"

using namespace Qt::StringLiterals;

TSys* Sys = nullptr;

namespace {

// Registry value names for the two guide flags, and the database file looked for beside the
// program.
const QString GoodsTypeGuideValue = u"GoodsTypeGuideVisible"_s;
const QString ServiceTypeGuideValue = u"ServiceTypeGuideVisible"_s;
const QString DatabaseFileName = u"db.dat"_s;

// Each helper finds its field by a name compared with underscores ignored.
QString Text(const TDataSet& ARow, const QString& AName) {
    return GetFieldText(FindFieldIgnoringUnderscore(ARow, AName));
}

int Integer(const TDataSet& ARow, const QString& AName) {
    const TField* field = FindFieldIgnoringUnderscore(ARow, AName);
    return field ? field->AsInteger() : 0;
}

bool Flag(const TDataSet& ARow, const QString& AName) {
    return FieldIsOne(FindFieldIgnoringUnderscore(ARow, AName));
}

}  // namespace

// The rule objects are kept by reference and filled by LoadRules, so they must outlive this
// object. The database is db.dat in ExeDir until SetDatabaseParams replaces it.
TSys::TSys(TAnyDB& ADB, TPutMoneyRuleList& APutMoneyRules, TPointRules& APointRules, const QRect& AWorkArea)
    : TApplicationSys(AWorkArea), FDB(ADB), FPutMoneyRules(APutMoneyRules), FPointRules(APointRules) {
    FdbFilePath = ExeDir + DatabaseFileName;
    FDatabaseParams = TFirebirdConnectionParams::ForFile(FdbFilePath);
}

void TSys::SetDatabaseParams(const TFirebirdConnectionParams& AParams) {
    FDatabaseParams = AParams;
    // The alias name becomes the database path that backups copy from.
    FdbFilePath = AParams.AliasName;
}

void TSys::Init() {
    SetRegPath(u"Software\\岚柯软件工作室\\Meliva"_s);
    SetMinWidthHeight(400, 400);
    SetDefaultPos_Center(0.95, 0.95);
    CashierName = u"收银员001"_s;
}

bool TSys::LoadFromDB() {
    const std::unique_ptr<TDataSet> row = FDB.DoSelect_DataSet(u"select * from t_Sys"_s);
    // A query that did not open leaves every setting unchanged and FLoadedFromDB unset.
    if (!row->Active()) return false;
    row->First();  // no row: every field reads as empty, 0 or false
    ClubName = Text(*row, u"Club_Name"_s);
    ClubAddr = Text(*row, u"Club_Addr"_s);
    ClubTel = Text(*row, u"Club_Tel"_s);
    BossPwd = Text(*row, u"BossPwd"_s);
    AllowDeductServiceMoney = Flag(*row, u"AllowDeductServiceMoney"_s);
    AllowDeductGoodsMoney = Flag(*row, u"AllowDeductGoodsMoney"_s);
    PrinterName = GetFieldText(row->FindField(u"PRINTER_NAME"_s));
    // A stored width below MinPaperWidth, including a missing one read as 0, is raised to it.
    PaperWidth = std::max(Integer(*row, u"Paper_Width"_s), MinPaperWidth);
    PaperTop = Integer(*row, u"Paper_Top"_s);
    PaperBottom = Integer(*row, u"Paper_Bottom"_s);
    IsPrintCheckOut = Flag(*row, u"Is_Print_CheckOut"_s);
    BackupIntervalMinutes = Integer(*row, u"Backup_Interval_Minutes"_s);
    LoadRules(*row);
    FLoadedFromDB = true;
    return true;
}

void TSys::LoadRules(const TDataSet& ARow) {
    // Writes straight into the shared rule objects; SetAllRules skips rule lines it cannot read.
    FPutMoneyRules.SetAllRules(Text(ARow, u"PutMoney_Rule"_s));
    FPutMoneyRules.PutMoneyRuleUsed = Flag(ARow, u"PutMoney_Rule_Used"_s);
    FPointRules.PointRuleUsed = Flag(ARow, u"Point_Rule_Used"_s);
    FPointRules.PointQtyWhenPutMoney = Integer(ARow, u"Point_Qty_When_PutMoney"_s);
    FPointRules.PointQtyWhenCheckout = Integer(ARow, u"Point_Qty_When_Checkout"_s);
}

void TSys::LoadFromReg() {
    TRegistryStore key;
    // No key means nothing changes; a value that is not present keeps the field's current value.
    if (!key.OpenKey(FullRegPath, true)) return;
    if (key.ValueExists(GoodsTypeGuideValue)) GoodsTypeGuideVisible = key.ReadBool(GoodsTypeGuideValue);
    if (key.ValueExists(ServiceTypeGuideValue)) ServiceTypeGuideVisible = key.ReadBool(ServiceTypeGuideValue);
}

void TSys::SaveToReg() const {
    TRegistryStore key;
    if (!key.OpenKey(FullRegPath, true)) return;
    key.WriteBool(GoodsTypeGuideValue, GoodsTypeGuideVisible);
    key.WriteBool(ServiceTypeGuideValue, ServiceTypeGuideVisible);
}

TFirebirdConnectionParams TSys::DatabaseConnection(const QStringList& AArguments) {
    // The first --database= argument wins, and its remainder is passed on unchanged; next come the
    // till's server and path when both are set; otherwise db.dat in the program's folder is used.
    const QString option = u"--database="_s;
    for (const QString& argument : AArguments)
        if (argument.startsWith(option))
            return TFirebirdConnectionParams::ForLocation(argument.mid(option.size()));
    const QString server = TillSetting(u"Database/Server"_s);
    const QString path = TillSetting(u"Database/Path"_s);
    if (!server.isEmpty() && !path.isEmpty()) return TFirebirdConnectionParams::ForServer(server, path);
    return TFirebirdConnectionParams::ForFile(ProgramDir() + DatabaseFileName);
}

TDateTime TSys::GetServerDateTime() {
    const TDateTime synchronised = FServerDateTimeSynchro.ServerDateTime();
    // A cached time is returned directly; a 0 from the database is not cached, so the next call
    // asks again.
    if (synchronised != 0) return synchronised;
    const TDateTime fetched = FDB.GetServerDateTime();
    if (fetched != 0) FServerDateTimeSynchro.SetServerDateTime(fetched);
    return fetched;
}

QString TSys::BakParentDir_D() {
    return TPathRules::MapDriveRoot(u"D:\\我的数据库备份\\"_s);
}

QString TSys::BakDir_D() {
    return TPathRules::MapDriveRoot(u"D:\\我的数据库备份\\岚柯(美甲店管理软件)数据库备份\\"_s);
}

QString TSys::OldBakDir_D() {
    return TPathRules::MapDriveRoot(u"D:\\我的数据库备份\\禾舟(美甲店管理软件)数据库备份\\"_s);
}

QString TSys::BakFilePath(const QString& ABakDir, const QString& ABakDesc, TDateTime dt) {
    // The date is appended to ABakDir with no separator, so ABakDir must end with one, as both
    // backup folders here do. The date names a subfolder, and the file is named by time and then
    // description.
    return Format(u"%s/%s %s.bak"_s, {ABakDir + FormatDateTime(u"yyyy\"年\"mm\"月\"dd\"日\""_s, dt),
                                      FormatDateTime(u"hh\"时\"nn\"分\"ss\"秒\""_s, dt), ABakDesc});
}

QString TSys::ManualBakFileName(TDateTime dt) {
    // A bare file name with no folder, ending " 手动备份.BAK".
    return FormatDateTime(u"yyyy\"年\"mm\"月\"dd\"日\""_s, dt) + u' ' +
           FormatDateTime(u"hh\"点\"nn\"分\"ss\"秒\""_s, dt) + u" 手动备份.BAK"_s;
}

bool TSys::BackupDataBaseTo(const QString& ADestFullPath, QString* AError) const {
    const QString folder = QFileInfo(ADestFullPath).absolutePath();
    // Makes the dated folder and any missing parents first; AError is filled only when one is
    // given.
    if (!QDir().mkpath(folder)) {
        if (AError) *AError = u"cannot make the folder %1"_s.arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return TFbFileCopy::Backup(FDatabaseParams, ADestFullPath, AError);
}

QString TSys::TillBakDesc(const QString& ABakDesc) const {
    // A served database adds this computer's name to the description.
    return IsServedDatabase() ? ABakDesc + u' ' + ComputerName() : ABakDesc;
}

bool TSys::BackupDataBaseTo_D(const QString& ABakDesc, TDateTime dt) const {
    return BackupDataBaseTo(BakFilePath(BakDir_D(), TillBakDesc(ABakDesc), dt));
}

QString TSys::BakDir_WorkDir() const {
    return ExeDir + u"Bak/"_s;
}

bool TSys::BackupDataBaseTo_WorkDir(const QString& ABakDesc, TDateTime dt) const {
    return BackupDataBaseTo(BakFilePath(BakDir_WorkDir(), TillBakDesc(ABakDesc), dt));
}
