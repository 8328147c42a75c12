#include "model/const.h"

#include <QUrl>

#include "model/tillsettings.h"

using namespace Qt::StringLiterals;

TConst* Const = nullptr;

namespace {

// "www.shop.cn/" is taken as "http://www.shop.cn": every web link appends its path to it.
QString WebSiteOfTill() {
    const QString site = TillSetting(u"Web/Site"_s);
    if (site.isEmpty()) return {};
    QString address = QUrl::fromUserInput(site).toString();
    while (address.endsWith(u'/')) address.chop(1);
    return address;
}

}  // namespace

// Kept in plain text: they are shown on screen and in every web link, so hiding them would protect
// nothing.
TConst::TConst()
    : SoftwareName(u"美甲店前台收银会员系统"_s),
      ApplicationTitle(u"美甲店前台收银会员系统"_s),
      VersionText(u"V1.60"_s),
      CompanyName(u"美甲店软件工作室"_s),
      CompanyAddress(u""_s),
      CompanyTel(u""_s),
      CompanyQQ(u""_s),
      CompanyWebsite(WebSiteOfTill()),
      CompanyEmail(u"support@example.com"_s) {}
