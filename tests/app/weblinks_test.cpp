/*
 * Tests the main form's web entries: pages of the configured site, the bundled manual, the about
 * box and the in-window banner. The system browser is replaced through SetShellOpenForTests for
 * the life of a TOpenedAddresses, so each test sees exactly which addresses were opened. A local
 * TLocalWebServer records request paths, and TScopedApplicationProxy can route every program fetch
 * to it to prove that nothing was fetched. Modal messages are captured by TScopedModalHandler. A
 * manual clock drives the banner timer and the early-link refusal.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "app/mainform.h"
#include "app/mainmenu.h"
#include "core/ansi.h"
#include "core/clock.h"
#include "model/const.h"
#include "model/sys.h"
#include "model/usermanual.h"
#include "platform/ui/shellopen.h"
#include "support/ui/login.h"
#include "support/ui/testglobals.h"
#include "widgets/bannerview.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

// A web server of the test's own: answers every request with APage, or never answers when APage is empty.
class TLocalWebServer {
public:
    // Listening without a port number takes any free localhost port, which Address() reads back.
    explicit TLocalWebServer(QByteArray APage) : FPage(std::move(APage)) {
        FServer.listen(QHostAddress::LocalHost);
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = FServer.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Keeps the second space-separated token of the request line. For "GET
                // /_Client/F001.aspx?v=100 HTTP/1.1" this is "/_Client/F001.aspx?v=100". Through a
                // proxy it is the absolute URL.
                Requests << QString::fromLatin1(socket->readAll().split(' ').value(1));
                // With an empty page the connection stays open and unanswered, which is how a
                // silent server is simulated.
                if (FPage.isEmpty()) return;
                // Content-Length and "Connection: close" let the client know where the body ends.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                              QByteArray::number(FPage.size()) + "\r\nConnection: close\r\n\r\n" + FPage);
                socket->disconnectFromHost();
            });
        });
    }
    QString Address() const { return u"http://127.0.0.1:%1"_s.arg(FServer.serverPort()); }

    QStringList Requests;

private:
    QTcpServer FServer;
    QByteArray FPage;
};

// An address where nobody listens.
QString DeadAddress() {
    // The listener takes a free port and closes it when the function returns, so connections to
    // the returned address are refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return u"http://127.0.0.1:%1"_s.arg(server.serverPort());
}

// Runs a navigation of the banner; false when it did not end within a second and a half.
bool NavigateAndWait(TBannerView& ABanner, const QString& AUrl, bool& AShown, qint64& AElapsedMs) {
    QSignalSpy done(&ABanner, &TBannerView::NavigateComplete);
    QElapsedTimer timer;
    timer.start();
    ABanner.Navigate(QUrl(AUrl));
    // The wait returns false if NavigateComplete was not emitted within 1500 ms. AShown and
    // AElapsedMs are then left untouched.
    if (!done.wait(1500)) return false;
    AElapsedMs = timer.elapsed();
    // The first argument of the first emission tells whether a page was shown.
    AShown = done.first().first().toBool();
    return true;
}

// The system's browser, which opens every address unless told it is missing.
class TOpenedAddresses {
public:
    explicit TOpenedAddresses(bool AOpens = true) {
        // When AOpens is false the hook reports failure and records nothing, as if no browser were
        // installed.
        SetShellOpenForTests([this, AOpens](const QString& AAddress) {
            if (AOpens) Opened << AAddress;
            return AOpens;
        });
    }
    // Resetting the hook to nullptr on destruction keeps later tests from reaching a dead object.
    ~TOpenedAddresses() { SetShellOpenForTests(nullptr); }
    QStringList Opened;
};

// Every fetch of the program goes through AProxy while this lives, so a test sees any request made.
class TScopedApplicationProxy {
public:
    explicit TScopedApplicationProxy(const TLocalWebServer& AProxy)
        : FOld(QNetworkProxy::applicationProxy()) {
        // An HTTP proxy pointed at the local server's port makes every request arrive there with
        // its full URL.
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, QUrl(AProxy.Address()).port()));
    }
    ~TScopedApplicationProxy() { QNetworkProxy::setApplicationProxy(FOld); }

private:
    QNetworkProxy FOld;
};

void WriteSite(const TTestProgramFolder& AFolder, const QString& ASite) {
    // QSettings writes the value to salon.ini when it goes out of scope, before the form reads it.
    QSettings ini(AFolder.Path() + u"/salon.ini"_s, QSettings::IniFormat);
    ini.setValue(u"Web/Site"_s, ASite);
}

// "官方网站", "软件升级" and "利用会员卡带动消费", in that order.
void ClickWebEntries(TMainForm& AForm) {
    AForm.btnAccessWeb1->click();
    AForm.btnUpdate->click();
    TMainMenu menu;
    // The N6 menu item's handler is called directly with the item itself as its argument.
    menu.Find(u"N6"_s)->OnClick(*menu.Find(u"N6"_s));
}

}  // namespace

TEST(WebLinks, WithASiteTheEntriesOpenItsPages) {
    TTestProgramFolder folder;
    WriteSite(folder, u"www.shop.example/"_s);
    TScopedModalHandler handler(LogInAs(0));
    TMainForm form;
    ASSERT_TRUE(form.FormCreate());
    TOpenedAddresses browser;
    ClickWebEntries(form);
    const QString site = u"http://www.shop.example"_s;
    EXPECT_EQ(browser.Opened,
              (QStringList{site, site + u"/_Client/F003Update.aspx?ver=160"_s,
                           site + u"/_Client/Jump.aspx?ver=160&name=main_MemberManagement"_s}));
    EXPECT_TRUE(handler.Messages.isEmpty());
}

// Without a site nothing goes on the internet; without a browser nothing opens: either way the cashier
// is told, once per click.
TEST(WebLinks, EntriesThatNeedTheInternetSaySoWhenTheyCannotGo) {
    struct TCase {
        QString Site;
        bool BrowserOpens;
        QString Told;
    };
    // The first case has no site. The second has a site but a browser that refuses to open.
    for (const TCase& c : {TCase{QString(), true, u"还没有设置网站的地址"_s},
                           TCase{u"http://www.shop.example"_s, false, u"无法打开网页浏览器"_s}}) {
        TTestProgramFolder folder;
        // In the no-site case salon.ini is never written.
        if (!c.Site.isEmpty()) WriteSite(folder, c.Site);
        TScopedModalHandler handler(LogInAs(0));
        TMainForm form;
        ASSERT_TRUE(form.FormCreate());
        TOpenedAddresses browser(c.BrowserOpens);
        ClickWebEntries(form);
        EXPECT_TRUE(browser.Opened.isEmpty()) << c.Site.toStdString();
        // Three clicks must give three messages, one per entry.
        ASSERT_EQ(handler.Messages.size(), 3) << c.Site.toStdString();
        for (const TMessageRequest& message : handler.Messages) EXPECT_TRUE(message.Text.contains(c.Told));
    }
}

TEST(WebLinks, TutorialOpensTheManualShippedWithTheProgram) {
    TTestProgramFolder folder;
    TScopedModalHandler handler(LogInAs(0));
    TMainForm form;
    ASSERT_TRUE(form.FormCreate());
    TOpenedAddresses browser;
    form.btnAccessWeb2->click();
    ASSERT_EQ(browser.Opened.size(), 1);
    // Comparing absolute paths makes the check independent of how the program spells the manual's
    // location.
    EXPECT_EQ(QFileInfo(browser.Opened[0]).absoluteFilePath(), UserManualIndexFile());
    EXPECT_TRUE(QFileInfo(browser.Opened[0]).isFile());
    EXPECT_TRUE(handler.Messages.isEmpty());

    // The refusing hook replaces the earlier one. The message must then name the manual's path in
    // native separators, so the cashier can open it by hand.
    TOpenedAddresses noBrowser(false);
    form.btnAccessWeb2->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_TRUE(handler.Messages[0].Text.contains(QDir::toNativeSeparators(UserManualIndexFile())));
}

TEST(WebLinks, AboutShowsTheVersionAndTheDatabase) {
    TTestProgramFolder folder;
    TScopedModalHandler handler(LogInAs(0));
    TMainForm form;
    ASSERT_TRUE(form.FormCreate());
    TOpenedAddresses browser;
    TMainMenu menu;
    menu.Find(u"popAboutus"_s)->OnClick(*menu.Find(u"popAboutus"_s));
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Caption, u"关于本软件"_s);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"V1.60"_s));
    // The about text names the database file inside the program folder.
    EXPECT_TRUE(handler.Messages[0].Text.contains(folder.Path() + u"/db.dat"_s));
    EXPECT_TRUE(browser.Opened.isEmpty());
}

// The banner's stand-in for the site is the manual: read from the disk, its links leading to its pages.
TEST(WebLinks, WithoutASiteTheBannerShowsTheManualAndFetchesNothing) {
    TTestProgramFolder folder;
    TScopedModalHandler handler(LogInAs(0));
    TMainForm form;
    ASSERT_TRUE(form.FormCreate());
    // An empty page makes this proxy swallow any request without answering.
    TLocalWebServer proxy{QByteArray()};
    TScopedApplicationProxy everyFetchGoesTo(proxy);
    TManualClock clock;
    TScopedClock scopedClock(clock);
    clock.Ticks = 20000;
    form.show();
    // The timer's slot is called directly rather than waiting for the timer to fire.
    form.tmrDelayWebNavigateTimer();
    QFile index(UserManualIndexFile());
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // The banner holds the raw manual index, byte for byte as read from disk.
    EXPECT_EQ(form.WebBrowser1->text(), QString::fromUtf8(index.readAll()));
    EXPECT_FALSE(form.tmrDelayWebNavigate->isActive());
    // Waiting 300 ms gives any stray fetch time to reach the proxy before it is checked.
    QTest::qWait(300);
    EXPECT_TRUE(proxy.Requests.isEmpty()) << proxy.Requests.join(u' ').toStdString();

    TOpenedAddresses browser;
    // A relative link is resolved against the manual's folder and opened as a file URL.
    emit form.WebBrowser1->linkActivated(u"orders.html"_s);
    const QString ordersPage = QFileInfo(UserManualIndexFile()).dir().filePath(u"orders.html"_s);
    EXPECT_EQ(browser.Opened, QStringList{QUrl::fromLocalFile(ordersPage).toString()});
    EXPECT_TRUE(handler.Messages.isEmpty());
}

TEST(WebLinks, BannerShowsTheShopInTheAddressAndRefusesEarlyPopups) {
    TTestProgramFolder folder;
    TScopedModalHandler handler(LogInAs(0));
    TMainForm form;
    ASSERT_TRUE(form.FormCreate());
    TLocalWebServer server(
        Ansi::Encode(u"<html><head><meta charset=\"gbk\"></head><body>"
                     u"<a href=\"http://shop.example/\">丽人美甲欢迎您</a></body></html>"));
    Const->CompanyWebsite = server.Address();
    Sys->ClubName = u"Nail Shop 丽人"_s;
    Sys->ClubAddr = u"杭州 1号"_s;
    Sys->ClubTel = u"0571-1234"_s;
    // BannerUrl carries the shop's name, address and telephone as query values, with spaces as %20
    // and non-ASCII characters as percent-encoded bytes.
    EXPECT_EQ(TMainForm::BannerUrl(), server.Address() +
                                          u"/_Client/F001.aspx?v=100&name=Nail%20Shop%20%C0%F6%C8%CB"
                                          u"&addr=%BA%BC%D6%DD%201%BA%C5&tel=0571-1234"_s);

    TManualClock clock;
    TScopedClock scopedClock(clock);
    clock.Ticks = 5000;
    // While the form is hidden the slot only reschedules itself in 2000 ms.
    form.tmrDelayWebNavigateTimer();  // not shown yet: tried again later
    EXPECT_EQ(form.tmrDelayWebNavigate->interval(), 2000);
    form.show();
    QSignalSpy done(form.WebBrowser1, &TBannerView::NavigateComplete);
    form.tmrDelayWebNavigateTimer();
    // Once navigation starts, the next refresh is an hour away.
    EXPECT_EQ(form.tmrDelayWebNavigate->interval(), 3600000);
    ASSERT_TRUE(done.wait(1500));
    EXPECT_TRUE(form.WebBrowser1->text().contains(u"丽人美甲欢迎您"_s));
    // Exactly one request reached the server: the path part of BannerUrl.
    EXPECT_EQ(server.Requests, QStringList{TMainForm::BannerUrl().mid(server.Address().size())});

    TOpenedAddresses browser;
    // The navigation started at 5000 ticks. A link 9999 ms later is refused, and one at 10000 ms
    // is opened.
    clock.Ticks = 5000 + 9999;
    emit form.WebBrowser1->linkActivated(u"http://shop.example/"_s);
    EXPECT_TRUE(browser.Opened.isEmpty());
    clock.Ticks = 5000 + 10000;
    emit form.WebBrowser1->linkActivated(u"http://shop.example/"_s);
    EXPECT_EQ(browser.Opened, QStringList{u"http://shop.example/"_s});
    EXPECT_TRUE(handler.Messages.isEmpty());
}

// Without a network the banner stays empty, says nothing and never holds the window up.
TEST(WebLinks, BannerWithoutANetworkShowsNothingWithinASecond) {
    TLocalWebServer silent{QByteArray()};
    // One address refuses connections and one accepts but never answers. Both must end quietly.
    for (const QString& address : {DeadAddress(), silent.Address()}) {
        TScopedModalHandler handler;
        TBannerView banner;
        banner.setText(u"old"_s);
        // Starting at true proves that the navigation reported not shown.
        bool shown = true;
        qint64 elapsed = 0;
        ASSERT_TRUE(NavigateAndWait(banner, address + u"/_Client/F001.aspx"_s, shown, elapsed))
            << address.toStdString();
        EXPECT_FALSE(shown);
        // 300 ms of slack above the banner's own timeout allows for event-loop delay.
        EXPECT_LE(elapsed, TBannerView::TimeoutMs + 300);
        EXPECT_TRUE(banner.text().isEmpty());
        EXPECT_TRUE(handler.Messages.isEmpty());
    }
}
