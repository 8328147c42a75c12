#pragma once

#include <QLabel>
#include <QUrl>
#include <memory>

class TPageFetch;

// The banner across the top of the main window: a page fetched from the web site, or one stored on this
// computer, shown as rich text from its top. Nothing here ever waits for the network: a page that does
// not come within TimeoutMs leaves the banner empty, without any message.
class TBannerView : public QLabel {
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 1000;

    explicit TBannerView(QWidget* AParent = nullptr);
    ~TBannerView() override;

    // Fetches AUrl in the background, dropping a fetch still under way.
    void Navigate(const QUrl& AUrl);
    // Shows the page in AFilePath at once, without any fetch.
    void ShowLocalPage(const QString& AFilePath);

signals:
    // A link of the page wants a window of its own; a relative link is given relative to the page.
    void NewWindowRequested(const QUrl& AUrl);
    // A fetch ended, shown or not.
    void NavigateComplete(bool AShown);

private:
    void DropFetch();
    void FetchFinished(bool AOk, const QByteArray& APage);
    void ShowHtml(const QByteArray& APage);

    std::unique_ptr<TPageFetch> FFetch;  // made with the first fetch
    QUrl FPageUrl;                       // where the page shown came from
};
