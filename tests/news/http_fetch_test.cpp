// The news client's choices of where to go: which redirects it follows, and how it goes
// through a proxy. Against real HTTP servers, on the loopback and on the machine's own
// outward address.

#include <gtest/gtest.h>
#include <QNetworkInterface>
#include <QTest>
#include <optional>
#include <utility>

#include "news/address_reach.h"
#include "news/http_fetch.h"
#include "tests/news/test_http_server.h"

namespace {

using zhavik::news::HttpFetch;
using zhavik::news::Reach;
using zhavik::news::reach_of;

// The body `address` loads to, or "<failed>".
QByteArray fetch(const QString& address) {
  HttpFetch fetch;
  std::optional<QByteArray> result;
  fetch.start(QUrl(address), 1024 * 1024, 5, [&](bool ok, const QByteArray& body, auto&) {
    result = ok ? body : QByteArray("<failed>");
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10'000)) << address.toStdString();
  return result.value_or("<still loading>");
}

// The proxy the system names, for as long as it lives.
class SystemProxy {
 public:
  explicit SystemProxy(const QByteArray& address) { set(address); }
  ~SystemProxy() { set({}); }

 private:
  static void set(const QByteArray& address) {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy"})
      qunsetenv(name);
    if (!address.isEmpty()) qputenv("http_proxy", address);
  }
};

TEST(AddressReach, TheMachineItselfTheUsersNetworkAndTheRest) {
  const std::pair<const char*, Reach> cases[] = {
      {"127.0.0.1", Reach::kLoopback},
      {"127.255.0.9", Reach::kLoopback},
      {"::1", Reach::kLoopback},
      {"::ffff:127.0.0.1", Reach::kLoopback},
      {"0.0.0.0", Reach::kLoopback},
      {"::", Reach::kLoopback},
      {"10.1.2.3", Reach::kPrivate},
      {"172.15.255.255", Reach::kPublic},
      {"172.16.0.0", Reach::kPrivate},
      {"172.31.255.255", Reach::kPrivate},
      {"172.32.0.0", Reach::kPublic},
      {"192.168.1.1", Reach::kPrivate},
      {"100.64.0.1", Reach::kPrivate},
      {"169.254.169.254", Reach::kPrivate},
      {"fd00::2", Reach::kPrivate},
      {"fe80::1", Reach::kPrivate},
      {"::ffff:10.0.0.1", Reach::kPrivate},
      {"192.0.2.2", Reach::kPublic},
      {"93.184.216.34", Reach::kPublic},
      {"2001:db8::1", Reach::kPublic},
  };
  for (const auto& [address, reach] : cases)
    EXPECT_EQ(reach_of(QHostAddress(QString::fromLatin1(address))), reach) << address;
  EXPECT_EQ(reach_of(QHostAddress()), Reach::kPublic);
}

// A server the client reached on the machine's outward address may not send it on to the
// loopback; to itself it may, and the loopback may send it outward.
TEST(HttpFetch, NoRedirectLeadsNearerTheUsersMachine) {
  const SystemProxy none({});
  QHostAddress outward_address;
  for (const QHostAddress& address : QNetworkInterface::allAddresses())
    if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
      outward_address = address;
  if (outward_address.isNull()) GTEST_SKIP() << "the machine has no outward IPv4 address";
  TestHttpServer outward(outward_address), loopback;
  ASSERT_GT(outward.port(), 0);
  const auto redirect = [](TestHttpServer& server, const QByteArray& path, const QString& to) {
    server.answer(path, "HTTP/1.1 302 Found\r\nLocation: " + to.toUtf8() + "\r\n\r\n");
  };
  redirect(outward, "/to-loopback", loopback.host() + "/page");
  redirect(outward, "/to-itself", "/page");
  redirect(loopback, "/to-outward", outward.host() + "/page");
  outward.page("/page", "outward");
  loopback.page("/page", "loopback");
  EXPECT_EQ(fetch(outward.host() + "/to-loopback"), "<failed>");
  EXPECT_TRUE(loopback.heads.isEmpty());
  EXPECT_EQ(fetch(outward.host() + "/to-itself"), "outward");
  EXPECT_EQ(fetch(loopback.host() + "/to-outward"), "outward");
}

// With an HTTP proxy set, as users behind one have it, the proxy is asked for the whole
// address (it refuses the tunnels it is asked for), with the credentials its address holds,
// and every bound still holds.
TEST(HttpFetch, AsksTheSystemsHttpProxyForTheWholeAddress) {
  TestHttpServer proxy;
  proxy.page("http://news.zhavik.example/gg.htm", "<marquee>news</marquee>");
  proxy.answer("http://news.zhavik.example/endless",
               "HTTP/1.1 200 OK\r\nX-Long: ", QByteArray(64 * 1024, 'x'));
  proxy.answer("*", "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n");
  const SystemProxy system("http://news:secret@127.0.0.1:" + QByteArray::number(proxy.port()));
  EXPECT_EQ(fetch("http://news.zhavik.example/gg.htm?id=a&an=b"), "<marquee>news</marquee>");
  EXPECT_TRUE(proxy.heads.value(0).startsWith(
      "GET http://news.zhavik.example/gg.htm?id=a&an=b HTTP/1.1\r\nHost: news.zhavik.example\r\n"));
  EXPECT_TRUE(proxy.heads.value(0).contains("\r\nProxy-Authorization: Basic bmV3czpzZWNyZXQ="));
  EXPECT_EQ(fetch("http://news.zhavik.example/endless"), "<failed>");
}

}  // namespace
