// The network half of TPageFetch, built as a module of its own (salon_pagefetch) and loaded with the
// first fetch.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "widgets/pagefetch.h"

namespace {

class TNetworkPageFetch : public TPageFetch {
public:
    // Dropping here means no done callback can run after the fetcher is gone.
    ~TNetworkPageFetch() override { Drop(); }

    void Get(const QUrl& AUrl, int ATimeoutMs, TDone ADone) override {
        // Starting a new fetch abandons the one under way, keeping one request at a time.
        Drop();
        QNetworkRequest request(AUrl);
        request.setTransferTimeout(ATimeoutMs);
        QNetworkReply* reply = FNetwork.get(request);
        FReply = reply;
        // Using the reply as context ties the connection to the reply's life; deleteLater defers
        // deletion, so reading the reply afterwards in the lambda still works.
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(ADone)] {
            reply->deleteLater();
            const bool ok = reply->error() == QNetworkReply::NoError;
            done(ok, ok ? reply->readAll() : QByteArray());
        });
    }

    void Drop() override {
        if (!FReply) return;
        // Disconnecting before abort keeps the finished signal that abort raises from reaching
        // done.
        FReply->disconnect();
        FReply->abort();
        FReply->deleteLater();
    }

private:
    QNetworkAccessManager FNetwork;
    // QPointer turns null once the reply is deleted, so Drop after completion does nothing.
    QPointer<QNetworkReply> FReply;
};

}  // namespace

extern "C" Q_DECL_EXPORT TPageFetch* SalonCreatePageFetch() {
    return new TNetworkPageFetch;
}
