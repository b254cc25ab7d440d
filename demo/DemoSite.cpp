// SPDX-License-Identifier: MIT
#include "demo/DemoSite.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace orv::demo {

namespace {

using StatusCode = QHttpServerResponder::StatusCode;

struct Page
{
    QString title;
    QString body;
};

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Made for the demo and trusted by nobody: the browser must refuse it.
constexpr char kUntrustedKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg7ysYsDsW0ENS72cU
LFt2ALEYR8majJvxv+ikeesDie6hRANCAAQwwKCKqL+gS9dclzAac6ju2xTLWWNi
1IzWPwSkkY/yxL+nxe+fd/nWEB9hTUkZgpRnpeUtm+CraC2P6aSfek1+
-----END PRIVATE KEY-----
)";
constexpr char kUntrustedCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBfzCCASWgAwIBAgIULV0WbIfjTHKMmtp4/IZd+/Z0gUkwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwNjIwMjA1NloYDzIxMjYxMTEy
MjAyMDU2WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAQwwKCKqL+gS9dclzAac6ju2xTLWWNi1IzWPwSkkY/yxL+nxe+fd/nW
EB9hTUkZgpRnpeUtm+CraC2P6aSfek1+o1MwUTAdBgNVHQ4EFgQU5oegFWGqDuYF
qPRL26LSpSTL284wHwYDVR0jBBgwFoAU5oegFWGqDuYFqPRL26LSpSTL284wDwYD
VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNIADBFAiA47Atx5NVMaeLKnoqrVE7o
OvvFWCk9x1pFTniFPdb4DAIhALHiekOIEeSO/s5y0nQYdPtZ+dytaHzXNWN9xkex
Zte1
-----END CERTIFICATE-----
)";

// The script of /erlaubnis: asks for the permission and writes the answer
// into the page ("erlaubt", "abgelehnt").
QString permissionScript(const QString &what)
{
    if (what == QStringLiteral("standort"))
        return QStringLiteral(
            "navigator.geolocation.getCurrentPosition(function(){show('erlaubt');},"
            "function(e){show(e.code===1?'abgelehnt':'erlaubt');},{timeout:500});");
    // Camera, microphone, screen: a stream ends at once; a failure other than
    // the refusal (no such device here) still means the user allowed it.
    const QString capture = what == QStringLiteral("kamera")
        ? QStringLiteral("getUserMedia({video:true})")
        : what == QStringLiteral("mikrofon")   ? QStringLiteral("getUserMedia({audio:true})")
        : what == QStringLiteral("bildschirm") ? QStringLiteral("getDisplayMedia({video:true})")
                                               : QString();
    if (!capture.isEmpty())
        return QStringLiteral("navigator.mediaDevices.%1.then(function(s){"
                              "s.getTracks().forEach(function(t){t.stop();});show('erlaubt');},"
                              "function(e){show(e.name==='NotAllowedError'?'abgelehnt':"
                              "'erlaubt, '+e.name);});")
            .arg(capture);
    // "nachricht": allowed, the page notifies and adds what became of it.
    const QString notify = what == QStringLiteral("nachricht")
        ? QStringLiteral(
            "if(p==='granted'){var n=new Notification('Neue Nachricht',"
            "{body:'Ihr Download ist bereit.'});var add=function(t){"
            "document.getElementById('result').textContent+=' '+t;};"
            "n.onshow=function(){add('gezeigt');};n.onclick=function(){add('geklickt');};"
            "n.onclose=function(){add('geschlossen');};}")
        : QString();
    return QStringLiteral("Notification.requestPermission().then(function(p){"
                          "show(p==='granted'?'erlaubt':p==='denied'?'abgelehnt':p);%1});")
        .arg(notify);
}

} // namespace

DemoSite::DemoSite(QObject *parent)
    : QObject(parent), m_main(makeServer(Host::Main)), m_shop(makeServer(Host::Shop)),
      m_foreign(makeServer(Host::Foreign)), m_secure(makeServer(Host::Secure)),
      m_slow(new QTcpServer(this))
{
    connect(m_slow, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_slow->nextPendingConnection())
            serveSlowly(socket);
    });
}

DemoSite::~DemoSite() = default;

std::unique_ptr<QHttpServer> DemoSite::makeServer(Host host)
{
    auto server = std::make_unique<QHttpServer>();
    server->setMissingHandler(
        [this, host](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            handle(host, request, std::move(responder));
        });
    if (host == Host::Secure)
        server->sslSetup(QSslCertificate(QByteArray(kUntrustedCertificate)),
            QSslKey(QByteArray(kUntrustedKey), QSsl::Ec));
    return server;
}

std::unique_ptr<QHttpServer> &DemoSite::server(Host host)
{
    switch (host) {
    case Host::Main:
        return m_main;
    case Host::Shop:
        return m_shop;
    case Host::Secure:
        return m_secure;
    default:
        return m_foreign;
    }
}

bool DemoSite::start(quint16 mainPort, quint16 shopPort)
{
    m_mainPort = m_main->listen(QHostAddress::LocalHost, mainPort);
    m_shopPort = m_shop->listen(QHostAddress::LocalHost, shopPort);
    m_foreignPort = m_foreign->listen(QHostAddress::LocalHost, 0);
    m_securePort = m_secure->listen(QHostAddress::LocalHost, 0);
    return m_mainPort != 0 && m_shopPort != 0 && m_foreignPort != 0 && m_securePort != 0
        && m_slow->listen(QHostAddress::LocalHost, 0);
}

void DemoSite::stop(Host host)
{
    if (host == Host::Slow)
        m_slow->close();
    else
        server(host) = makeServer(host); // the old server closes its port and connections
}

bool DemoSite::restart(Host host)
{
    if (host == Host::Slow)
        return m_slow->listen(QHostAddress::LocalHost, m_slow->serverPort());
    const quint16 port = host == Host::Main ? m_mainPort
        : host == Host::Shop                ? m_shopPort
        : host == Host::Secure              ? m_securePort
                                            : m_foreignPort;
    return server(host)->listen(QHostAddress::LocalHost, port) == port;
}

QString DemoSite::mainHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_mainPort);
}

QString DemoSite::shopHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_shopPort);
}

QString DemoSite::foreignHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_foreignPort);
}

QString DemoSite::slowHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_slow->serverPort());
}

QString DemoSite::secureHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_securePort);
}

void DemoSite::record(const QString &entry)
{
    m_requests.append(entry);
    Q_EMIT requested(entry);
}

// Plain sockets, so that the server knows when the browser gives up:
// /stumm reads the request and never answers, /gross.bin sends a large file
// a little at a time.
void DemoSite::serveSlowly(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (socket->property("seen").toBool() || !socket->canReadLine())
            return;
        socket->setProperty("seen", true);
        const QList<QByteArray> line = socket->readLine().trimmed().split(' ');
        const QString path = QString::fromLatin1(line.value(1));
        record(QStringLiteral("slow ") + path);
        if (serveFault(socket, path))
            return;
        if (path != QStringLiteral("/gross.bin"))
            return; // nobody ever answers
        m_largeDownloads.append(socket);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "Content-Disposition: attachment; filename=\"Harlund-Gross.bin\"\r\n"
                      "Content-Length: "
            + QByteArray::number(kLargeFileSize) + "\r\nConnection: close\r\n\r\n");
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qint64>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop(); // cut off
                return;
            }
            const qint64 piece = qMin<qint64>(64 * 1024, kLargeFileSize - *sent);
            socket->write(QByteArray(piece, 'g'));
            *sent += piece;
            if (*sent >= kLargeFileSize) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(50);
    });
}

void DemoSite::cutDownloads()
{
    for (const QPointer<QTcpSocket> &socket : std::exchange(m_largeDownloads, {})) {
        if (socket)
            socket->abort(); // a reset in the middle of the file
    }
}

// What a server can do wrong besides never answering: an error status, a
// connection cut in the middle of a page, a page of 50 MB, a redirect to
// itself. Returns false for paths that are no fault.
bool DemoSite::serveFault(QTcpSocket *socket, const QString &path)
{
    const auto head = [socket](const QByteArray &status, const QByteArray &more) {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\n" + more
            + "Connection: close\r\n\r\n");
    };
    if (path == QStringLiteral("/fehler/500") || path == QStringLiteral("/fehler/404")) {
        const QByteArray body = "<!doctype html><title>Fehler</title><h1>Serverfehler</h1>";
        head(path.endsWith(QStringLiteral("500")) ? "500 Internal Server Error" : "404 Not Found",
            "Content-Length: " + QByteArray::number(body.size()) + "\r\n");
        socket->write(body);
        socket->disconnectFromHost();
    } else if (path == QStringLiteral("/fehler/abbruch")) {
        head("200 OK", "Content-Length: 100000\r\n");
        socket->write("<!doctype html><title>Abbruch</title><p>Die Verbindung bricht ab");
        socket->flush();
        socket->abort(); // a reset, not an orderly end
    } else if (path == QStringLiteral("/fehler/downloads-abbrechen")) {
        cutDownloads();
        head("204 No Content", "Content-Length: 0\r\n");
        socket->disconnectFromHost();
    } else if (path == QStringLiteral("/fehler/schleife")) {
        head("302 Found", "Location: /fehler/schleife\r\nContent-Length: 0\r\n");
        socket->disconnectFromHost();
    } else if (path == QStringLiteral("/fehler/gross")) {
        constexpr qint64 kSize = 50 * 1024 * 1024;
        head("200 OK", "Content-Length: " + QByteArray::number(kSize) + "\r\n");
        const QByteArray line
            = QByteArray("<p>Zeile einer sehr grossen Seite.</p>\n").leftJustified(64, ' ');
        auto sent = std::make_shared<qint64>(0);
        // Written as the socket drains, so that the server stays responsive.
        const auto more = [socket, line, sent] {
            while (*sent < kSize && socket->bytesToWrite() < 1024 * 1024) {
                const QByteArray piece
                    = line.repeated(int(qMin<qint64>(kSize - *sent, 65536) / 64));
                socket->write(piece);
                *sent += piece.size();
            }
            if (*sent >= kSize)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    } else {
        return false;
    }
    return true;
}

QStringList DemoSite::pageRequests() const
{
    QStringList pages;
    for (const QString &entry : m_requests) {
        if (!entry.endsWith(QStringLiteral("/favicon.ico")))
            pages.append(entry);
    }
    return pages;
}

QByteArray DemoSite::downloadBody()
{
    QByteArray body("MZ-demo-installer\n");
    body += QByteArray(4096, 'x');
    return body;
}

void DemoSite::handle(
    Host host, const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const QUrl url = request.url();
    const QString path = url.path();
    const QUrlQuery query(url);
    const QString target = url.hasQuery() ? path + QLatin1Char('?') + url.query() : path;
    const QString entry = (host == Host::Main            ? QStringLiteral("main ")
                                  : host == Host::Shop   ? QStringLiteral("shop ")
                                  : host == Host::Secure ? QStringLiteral("secure ")
                                                         : QStringLiteral("foreign "))
        + target;
    record(entry);

    if (host == Host::Main && path.startsWith(QStringLiteral("/intern/"))) {
        const QByteArray authorization = request.value("Authorization");
        const QString login = authorization.startsWith("Basic ")
            ? QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6)))
            : QString();
        m_logins.append(login);
        if (login != QLatin1String(kLoginUser) + QLatin1Char(':') + QLatin1String(kLoginPassword)) {
            responder.write(QByteArrayLiteral("<!doctype html><title>401</title><p>Kein Zutritt."),
                { { "Content-Type", "text/html; charset=utf-8" },
                    { "WWW-Authenticate",
                        "Basic realm=\"Harlund " + path.section(QLatin1Char('/'), 2, 2).toUtf8()
                            + '"' } },
                StatusCode::Unauthorized);
            return;
        }
    }

    const QString foreign = QStringLiteral("http://") + foreignHost();
    if (host == Host::Foreign) {
        const QString html = QStringLiteral(
            "<!doctype html><html lang=de><head><meta charset=utf-8><title>%1 - Anderswo</title>"
            "</head><body><h1>%1</h1><p>Eine Seite einer anderen Firma.</p>"
            "<p><a id=back href=\"http://%2/\">Zurück zum Shop</a></p></body></html>")
                                 .arg(path == QStringLiteral("/bezahlen")
                                         ? QStringLiteral("Bezahlen")
                                         : QStringLiteral("Anderswo"),
                                     shopHost());
        responder.write(html.toUtf8(), "text/html; charset=utf-8");
        return;
    }
    if (host == Host::Shop && path == QStringLiteral("/kasse")) {
        // The checkout hands over to the payment provider, another company's site.
        responder.write(QByteArray(),
            { { "Location", (foreign + QStringLiteral("/bezahlen")).toUtf8() },
                { "Content-Type", "text/html" } },
            StatusCode::Found);
        return;
    }

    if (host == Host::Main && path.startsWith(QStringLiteral("/files/"))) {
        const QByteArray name = path.mid(7).toUtf8();
        responder.write(downloadBody(),
            { { "Content-Type", "application/octet-stream" },
                { "Content-Disposition", "attachment; filename=\"" + name + '"' } });
        return;
    }
    if (host == Host::Main && path == QStringLiteral("/late.png")) {
        // A picture that arrives in four pieces spread over the given time,
        // keeping the page loading meanwhile.
        const int total = qBound(0, query.queryItemValue(QStringLiteral("ms")).toInt(), 10000);
        static const QByteArray png
            = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z"
                                     "8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
        auto pending = std::make_shared<QHttpServerResponder>(std::move(responder));
        pending->writeStatusLine();
        pending->writeHeader("Content-Type", "image/png");
        pending->writeHeader("Content-Length", QByteArray::number(png.size()));
        pending->writeBody("");
        const qsizetype piece = (png.size() + 3) / 4;
        // The browser may give up on the picture meanwhile (Esc, another
        // page); its connection is then gone.
        const QPointer<QTcpSocket> socket(pending->socket());
        for (int i = 0; i < 4; ++i) {
            QTimer::singleShot(total * (i + 1) / 4, this, [pending, socket, i, piece] {
                if (socket && socket->state() == QAbstractSocket::ConnectedState)
                    pending->writeBody(png.mid(i * piece, piece));
            });
        }
        return;
    }

    const QString main = QStringLiteral("http://") + mainHost();
    const QString shop = QStringLiteral("http://") + shopHost() + QLatin1Char('/');
    Page page;
    if (host == Host::Shop) {
        if (path == QStringLiteral("/"))
            page = { QStringLiteral("Shop"),
                QStringLiteral("<p>Willkommen im Shop.</p><p><a id=checkout href=\"/kasse\">"
                               "Zur Kasse</a></p>") };
    } else if (path == QStringLiteral("/") || path.isEmpty()) {
        page = { QStringLiteral("Startseite"), QStringLiteral("<p>Willkommen bei Harlund.</p>") };
    } else if (path == QStringLiteral("/download/") || path == QStringLiteral("/download")) {
        const QString product = query.queryItemValue(QStringLiteral("produkt"));
        page = { QStringLiteral("Download"),
            QStringLiteral(
                "<p>Downloads für Produkt <span id=product>%1</span>.</p>"
                "<p><a id=file href=\"/files/Harlund-Setup-%1.exe\">Setup herunterladen</a></p>"
                "<p><a id=large href=\"http://%2/gross.bin\">Großes Paket herunterladen</a></p>")
                .arg(escaped(product), slowHost()) };
    } else if (path == QStringLiteral("/software") || path == QStringLiteral("/software/")) {
        const QString program = query.queryItemValue(QStringLiteral("ProgID"));
        page = { QStringLiteral("Programminfo"),
            program.isEmpty() ? QStringLiteral("<p>Alle Programme.</p>")
                              : QStringLiteral("<p>Programm <span id=program>%1</span>.</p>")
                                    .arg(escaped(program)) };
    } else if (path == QStringLiteral("/support")) {
        page = { QStringLiteral("Support"),
            QStringLiteral("<p id=help>Hilfe und Kontakt.</p>"
                           "<p><input id=question placeholder=\"Ihre Frage\"></p>") };
    } else if (path == QStringLiteral("/neuigkeiten")) {
        page = { QStringLiteral("News"), QStringLiteral("<p>Neuigkeiten.</p>") };
    } else if (path == QStringLiteral("/infos")) {
        page = { QStringLiteral("Events"), QStringLiteral("<p>Termine und Veranstaltungen.</p>") };
    } else if (path == QStringLiteral("/ueberuns/mitarbeiter_detail.aspx")) {
        page = { QStringLiteral("Mitarbeiter"),
            QStringLiteral("<p>Mitarbeiter Nr. %1.</p>")
                .arg(escaped(query.queryItemValue(QStringLiteral("id")))) };
    } else if (path.startsWith(QStringLiteral("/intern/"))) {
        page = { QStringLiteral("Intern"),
            QStringLiteral("<p>Willkommen im internen Bereich.</p>") };
    } else if (path == QStringLiteral("/erlaubnis")) {
        page = { QStringLiteral("Erlaubnis"),
            QStringLiteral("<p>Antwort: <span id=result>keine</span></p><script>"
                           "function show(t){document.getElementById('result').textContent=t;}"
                           "%1</script>")
                .arg(permissionScript(query.queryItemValue(QStringLiteral("was")))) };
    } else if (path == QStringLiteral("/fenster")) {
        page = { QStringLiteral("Fenster"),
            QStringLiteral("<p>Ein Partner in neuem Fenster.</p><p><button id=open "
                           "onclick=\"window.open('%1/fenster')\">Partner öffnen</button></p>")
                .arg(foreign) };
    } else if (path == QStringLiteral("/haengt")) {
        // Drawn first, then the page's one thread is busy for good.
        page = { QStringLiteral("Hängt"),
            QStringLiteral("<p id=hung>Diese Seite rechnet gleich ohne Ende.</p><script>"
                           "addEventListener('load',function(){setTimeout(function(){"
                           "for(;;){}},300);});</script>") };
    } else if (path == QStringLiteral("/speicher")) {
        page = { QStringLiteral("Speicher"),
            QStringLiteral("<p>Diese Seite braucht immer mehr Speicher.</p><script>"
                           "var heap=[];setInterval(function(){for(var i=0;i<64;++i)"
                           "heap.push(new Array(1<<20).fill(heap.length));},10);</script>") };
    } else if (path == QStringLiteral("/langsam")) {
        const QString ms = query.queryItemValue(QStringLiteral("ms"));
        page = { QStringLiteral("Langsam"),
            QStringLiteral(
                "<p>Diese Seite lädt langsam.</p><img src=\"/late.png?ms=%1\" width=16 height=16>")
                .arg(escaped(ms)) };
    }

    if (page.title.isEmpty()) {
        responder.write(
            QByteArrayLiteral("<!doctype html><title>Nicht gefunden</title><h1>404</h1>"),
            "text/html; charset=utf-8", StatusCode::NotFound);
        return;
    }

    const QString navigation = QStringLiteral(
        "<nav><a href=\"%1\">Startseite</a> | <a href=\"%1/download/?produkt=4711\">Download</a> | "
        "<a href=\"%1/software\">Programminfo</a> | <a id=support href=\"%1/support\">Support</a> "
        "| "
        "<a href=\"%1/neuigkeiten\">News</a> | <a href=\"%1/infos\">Events</a> | "
        "<a href=\"%2\">Shop</a> | <a id=blank target=\"_blank\" href=\"%1/neuigkeiten\">"
        "News in neuem Fenster</a> | <a id=foreign href=\"%3/\">Partner</a> | "
        "<a id=foreignblank target=\"_blank\" href=\"%3/\">Partner in neuem Fenster</a> | "
        "<a id=mail href=\"mailto:info@harlund.example\">Mail</a></nav>")
                                   .arg(main, shop, foreign);
    const QString html = QStringLiteral(
        "<!doctype html><html lang=de><head><meta charset=utf-8>"
        "<title>%1 - Harlund (Demo)</title>"
        "<style>body{font-family:sans-serif;margin:1.5em;color:#222}"
        "nav{margin-bottom:1em}h1{color:#7a1010}</style></head>"
        "<body>%2<h1>%1</h1>%3<p><small>Lokale Demo-Seite</small></p></body></html>")
                             .arg(page.title, navigation, page.body);
    responder.write(html.toUtf8(), "text/html; charset=utf-8");
}

} // namespace orv::demo
