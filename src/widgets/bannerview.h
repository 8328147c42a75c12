#pragma once

#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>

class QNetworkReply;

// The banner across the top of the main window: a page fetched from the vendor's site and shown as rich
// text. Nothing here ever waits for the network: a page that does not come within TimeoutMs leaves the
// banner empty, without any message.
class TBannerView : public QLabel {
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 1000;

    explicit TBannerView(QWidget* AParent = nullptr);

    // Fetches AUrl in the background, dropping a fetch still under way.
    void Navigate(const QUrl& AUrl);

signals:
    // A link of the page wants a window of its own.
    void NewWindowRequested(const QUrl& AUrl);
    // A fetch ended, shown or not.
    void NavigateComplete(bool AShown);

private:
    void ReplyFinished(QNetworkReply* AReply);

    QNetworkAccessManager FNetwork;
    QPointer<QNetworkReply> FReply;
};
