// WebRequest against a real server on the loopback address: outcomes told apart, limits, redirects
// that change scheme, links that are not http(s), and delivery on the main thread in a later frame.
#include "platform/services/WebRequest.h"

#include "platform/services/ServicesTestSupport.h"

using namespace Platform;

namespace {

class WebRequestTest : public ServicesTest::ServicesFixture {
  protected:
    // Starts a request and steps frames until its task completes. The default argument is
    // evaluated at each call, so it picks up the current DefaultLimits. Each of the 600 frames
    // also sleeps at least 2 ms, which gives the worker at least 1.2 s of real time before the
    // wait is given up.
    std::shared_ptr<WebRequest> Fetch(const std::string& url,
                                      WebRequestLimits limits = WebRequest::DefaultLimits()) {
        auto request = WebRequest::Get(url);
        // Set before sending, so that the request runs under these limits.
        request->limits = limits;
        Task done = request->SendWebRequest();
        EXPECT_FALSE(request->isDone()) << "answered inside the call";
        EXPECT_TRUE(StepUntil([&] { return done.IsCompleted(); }, 600)) << url;
        return request;
    }
};

TEST_F(WebRequestTest, TellsSuccessProtocolAndConnectionErrorsApart) {
    Serve("/ok", [](const std::string&) { return LocalHttpServer::Answer(200, "hello"); });
    Serve("/missing", [](const std::string&) { return LocalHttpServer::Answer(404, "gone"); });
    Serve("/broken", [](const std::string&) { return LocalHttpServer::Answer(500, "oops"); });
    const std::string base = StartServer();

    auto ok = Fetch(base + "/ok");
    EXPECT_EQ(ok->result(), WebRequestResult::Success);
    EXPECT_EQ(ok->text(), "hello");
    EXPECT_EQ(ok->responseCode(), 200);
    EXPECT_EQ(ok->error(), "");

    struct Case {
        std::string path;
        long code;
        std::string error;
    };
    // The server did answer here, so the status code is kept and the error is the status line;
    // that is what separates a protocol error from a connection error.
    for (const Case& c : {Case{"/missing", 404, "HTTP/1.1 404 Not Found"},
                          Case{"/broken", 500, "HTTP/1.1 500 Internal Server Error"}}) {
        auto r = Fetch(base + c.path);
        EXPECT_EQ(r->result(), WebRequestResult::ProtocolError) << c.path;
        EXPECT_EQ(r->responseCode(), c.code);
        EXPECT_EQ(r->error(), c.error);
    }

    // The port stays in the URL but now refuses connections. Without an HTTP answer there is no
    // status, so the code is 0.
    Server().Stop();  // nothing listens there any more
    auto refused = Fetch(base + "/ok");
    EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(refused->responseCode(), 0);
    EXPECT_FALSE(refused->error().empty());
}

TEST_F(WebRequestTest, ASlowServerPassesTheTimeLimitAndABigAnswerTheSizeCap) {
    Serve("/slow", [](const std::string&) {
        auto r = LocalHttpServer::Answer(200, "late");
        r.delayMs = 600;
        return r;
    });
    Serve("/big", [](const std::string&) { return LocalHttpServer::Answer(200, std::string(5000, 'x')); });
    const std::string base = StartServer();

    // The 150 ms limit runs out well before the 600 ms delay of the route. A timeout counts as a
    // connection error, not as a result of its own.
    auto slow = Fetch(base + "/slow", {1000, 150, 1 << 20, 3});
    EXPECT_EQ(slow->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(slow->error().find("timed out"), std::string::npos) << slow->error();

    // 5000 bytes against a cap of 4096: the request fails and its text is empty, so a caller never
    // sees a truncated body.
    auto big = Fetch(base + "/big", {1000, 3000, 4096, 3});
    EXPECT_EQ(big->result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(big->error(), "The answer is larger than the 4096-byte limit");
    EXPECT_EQ(big->text(), "");

    // The cap is inclusive: 5000 bytes pass a limit of exactly 5000.
    auto fits = Fetch(base + "/big", {1000, 3000, 5000, 3});
    EXPECT_EQ(fits->result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, RedirectsAreFollowedOnlyToTheSameSchemeAndOnlyAFewTimes) {
    std::string base;
    auto redirect = [](std::string to) {
        // The target is captured by value because the returned handler outlives this call and its
        // parameter.
        return [to](const std::string&) {
            auto r = LocalHttpServer::Answer(302, "");
            r.location = to;
            return r;
        };
    };
    Serve("/target", [](const std::string&) { return LocalHttpServer::Answer(200, "arrived"); });
    // A location without scheme or host is resolved against the URL that was requested.
    Serve("/same", redirect("/target"));
    // Redirects to itself, so only the cap on the number of redirects ends it.
    Serve("/loop", redirect("/loop"));
    Serve("/to-ftp", redirect("ftp://127.0.0.1/secret"));
    Serve("/to-file", redirect("file:///etc/passwd"));
    base = StartServer();
    Serve("/to-https", redirect("https://127.0.0.1:" + std::to_string(Server().port()) + "/target"));

    EXPECT_EQ(Fetch(base + "/same")->text(), "arrived");
    // A redirect that is not followed ends as a connection error, even though the server answered
    // with a 302.
    for (const char* path : {"/to-ftp", "/to-file", "/to-https", "/loop"}) {
        auto r = Fetch(base + path);
        EXPECT_EQ(r->result(), WebRequestResult::ConnectionError) << path << ": " << r->error();
        EXPECT_NE(r->text(), "arrived") << path;
    }
}

TEST_F(WebRequestTest, OnlyHttpLinksAreFetched) {
    Serve("/x", [](const std::string&) { return LocalHttpServer::Answer(200, "x"); });
    StartServer();
    // Besides other schemes, the list has links with no host and one with no scheme. They go
    // through Fetch too, so a rejected link also completes in a later frame and not inside the
    // call.
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "",
                                  "http://", "http:///x", "//127.0.0.1/x"}) {
        auto r = Fetch(url);
        EXPECT_EQ(r->result(), WebRequestResult::ConnectionError) << url;
        EXPECT_EQ(r->error(), "Only http and https links can be fetched: " + url);
    }
    // The links are turned down before a request is made, so the running server has counted none.
    EXPECT_EQ(Server().requestCount(), 0);
    // The scheme is matched without regard to case.
    EXPECT_TRUE(WebRequest::IsHttpUrl("HTTPS://Example.test/a?b=c"));
}

TEST_F(WebRequestTest, HttpsToAServerWithoutTlsFailsInsteadOfFallingBack) {
    Serve("/x", [](const std::string&) { return LocalHttpServer::Answer(200, "plain"); });
    StartServer();
    // The port speaks plain HTTP, so the TLS handshake cannot succeed. A silent retry over http
    // would have delivered "plain", which the empty text rules out.
    auto r = Fetch("https://127.0.0.1:" + std::to_string(Server().port()) + "/x");
    EXPECT_EQ(r->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(r->text(), "");
}

}  // namespace
