// A till whose server goes away and comes back while the till keeps running.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/firebird/fbfilecopy.h"
#include "data/firebird/firebirdconnectionparams.h"
#include "model/goods.h"
#include "model/service.h"
#include "orders/ordereditor.h"
#include "support/firebirdserver.h"

using namespace Qt::StringLiterals;

// Nothing typed into the open order is lost: its save fails with the reason while the server is away,
// and the same save goes through once the server answers again, on a connection the till made by itself.
// A backup taken meanwhile fails with the reason too.
TEST(ServerAway, TheTillConnectsAgainByItselfOnceTheServerAnswers) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    TTillSession till(server.Location());
    ASSERT_TRUE(till.Connected()) << till.DB().LastError().toStdString();
    TAnyDBFirebird& db = till.DB();
    ASSERT_TRUE(db.DoExecNonQuery(u"insert into t_Service (ServiceName, ServicePrice) values ('Gel', 88)"_s));
    ASSERT_TRUE(db.CommitTrans());
    TServiceList services;
    services.LoadFromDB(db);
    const TGoodsList goods;
    const auto serviceRows = db.DoSelect_DataSet(u"select * from t_Service"_s);
    TOrderEditor editor(db);
    ASSERT_TRUE(editor.Open(0, services, goods));
    ASSERT_TRUE(editor.AddServiceLine(*serviceRows, 1, u"收银员001"_s, 0));

    server.Stop();
    EXPECT_FALSE(db.CheckConnection());
    EXPECT_EQ(db.LastErrorKind(), TFbErrorKind::ConnectionLost) << db.LastError().toStdString();
    EXPECT_FALSE(editor.Save());
    EXPECT_FALSE(editor.SaveError().isEmpty());
    QTemporaryDir folder;
    QString error;
    EXPECT_FALSE(TFbFileCopy::Backup(TFirebirdConnectionParams::ForLocation(server.AliasLocation()),
                                     folder.filePath(u"away.bak"_s), &error));
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(editor.Save()) << editor.SaveError().toStdString();
    EXPECT_EQ(db.DoSelect_ScalarInt(u"select count(*) from t_Service_Out"_s), 1);
    EXPECT_TRUE(db.CheckConnection());
}
