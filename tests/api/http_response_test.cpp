/*
 * Table-driven checks of HttpResponseReader, which is given raw bytes through feed() and, on some
 * rows, close(). Qt Test runs each slot once for every row that its _data partner adds, so most
 * cases are a row of bytes, a flag for the close and what is expected. Two helpers turn a reader's
 * state into one text, so a finished response, a problem and an unfinished read can all be
 * compared as strings. The rows cover how the end of a body is found, the size caps, independence
 * from how the bytes are cut, and whether the connection can be used again.
 */
#include "api/http_response.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The response reader alone, fed with bytes as a socket would deliver them: in any pieces, ending with
// or without the connection's close.
class HttpResponseTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void responses_data();
    void responses();
    void everySplitReadsTheSame_data();
    void everySplitReadsTheSame();
    void bytesAfterTheEndAreIgnored();
    void keepsConnection_data();
    void keepsConnection();
};

namespace {

using State = HttpResponseReader::State;

// The outcome as text: the status and body, or the problem.
QString outcome(const HttpResponseReader& reader)
{
    // There is no default branch, so a state outside these three ends in the empty text after the
    // switch, which matches no expected value in the tables.
    switch (reader.state()) {
    case State::NeedMore:
        return QStringLiteral("need more");
    case State::Complete:
        return QString::number(reader.response().status) + u' ' + QString::fromLatin1(reader.response().body);
    case State::Broken:
        return QStringLiteral("broken: ") + reader.problem();
    }
    return {};
}

// Feeds everything in one call. The close comes after the bytes because it decides what an
// unfinished read becomes: a body without a length ends there, while one short of its length is
// broken.
QString readWhole(const QByteArray& bytes, bool close, qsizetype largestBody)
{
    HttpResponseReader reader(largestBody);
    reader.feed(bytes);
    if (close)
        reader.close();
    return outcome(reader);
}

} // namespace

void HttpResponseTest::responses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("close"); // the connection closes after the bytes
    QTest::addColumn<QString>("expected");

    // The length alone ends this response: two bytes of body are announced and present, so it is
    // complete while the connection stays open.
    QTest::newRow("length") << "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"_ba << false << "200 {}";
    QTest::newRow("length, body not all there")
        << "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n{}"_ba << false << "need more";
    QTest::newRow("length, closed early")
        << "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n{}"_ba << true
        << "broken: The connection was closed before the reply was complete";
    // With neither a length nor chunks, nothing in the bytes marks the end, so {} may still be
    // only the start of the body. The 502 row below has the same framing and completes through the
    // close.
    QTest::newRow("no length waits for the close") << "HTTP/1.1 200 OK\r\n\r\n{}"_ba << false << "need more";
    QTest::newRow("no length, closed") << "HTTP/1.1 502 Bad Gateway\r\n\r\n{}"_ba << true << "502 {}";
    // A 204 has no body, so the reader must not wait for a close here. The expected text keeps the
    // blank that outcome() puts before an empty body.
    QTest::newRow("no content") << "HTTP/1.1 204 No Content\r\n\r\n"_ba << false << "204 ";
    // Both 1xx responses are skipped along with their header fields, and only the final 200 is
    // reported.
    QTest::newRow("interim responses")
        << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: x\r\n\r\n"
           "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"_ba
        << false << "200 {}";
    // The size line "1;a=b" counts as 1 and "1 " with its blank also as 1, giving { and then }.
    // After the zero chunk the trailer field T is read past and does not reach the body.
    QTest::newRow("chunked with extensions and trailer")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;a=b\r\n{\r\n1 \r\n}\r\n0\r\nT: 1\r\n\r\n"_ba
        << false << "200 {}";
    // Were the length of 9 used, the body would be the raw chunk framing from "2" to the carriage
    // return after "0", instead of {}.
    QTest::newRow("chunked wins over length")
        << "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"_ba
        << false << "200 {}";
    QTest::newRow("chunked, last chunk missing")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n"_ba << true
        << "broken: The connection was closed before the reply was complete";
    // A is hexadecimal for 10, the number of digits that follow.
    QTest::newRow("upper-case hexadecimal")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nA\r\n0123456789\r\n0\r\n\r\n"_ba << false
        << "200 0123456789";
    QTest::newRow("empty chunk size") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\n"_ba
                                      << false << "broken: The reply's chunked body is not valid";
    // The size line has no line end after 5002 bytes. The reader must give up on its length alone,
    // or it would go on collecting a line that never finishes.
    QTest::newRow("chunk size line too long")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;" + QByteArray(5000, 'x') << false
        << "broken: The reply's chunked body is not valid";
    // The body has 17 bytes against the cap of 16 that responses() sets. It breaks without a
    // close, as soon as the cap is passed; the next row has exactly 16 and is accepted.
    QTest::newRow("body over the cap")
        << "HTTP/1.1 200 OK\r\n\r\n0123456789abcdefg"_ba << false << "broken: The reply is too large";
    QTest::newRow("body at the cap") << "HTTP/1.1 200 OK\r\n\r\n0123456789abcdef"_ba << true
                                     << "200 0123456789abcdef";
    // Hexadecimal 10 is 16 bytes, which just fills the cap. The next size line announces one more,
    // and that is enough to break the reply before the byte itself arrives.
    QTest::newRow("chunks over the cap")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n0123456789abcdef"
           "\r\n1\r\n"_ba
        << false << "broken: The reply is too large";
    QTest::newRow("status without reason")
        << "HTTP/1.1 404\r\nContent-Length: 0\r\n\r\n"_ba << false << "404 ";
    // Both this row and the next stop after the status line, so a wrong number of digits has to be
    // noticed there, without waiting for the rest of the header.
    QTest::newRow("status of two digits")
        << "HTTP/1.1 20 OK\r\n"_ba << false << "broken: The reply is not an HTTP response";
    QTest::newRow("status of four digits")
        << "HTTP/1.1 2000 OK\r\n"_ba << false << "broken: The reply is not an HTTP response";
    QTest::newRow("HTTP/2 status line")
        << "HTTP/2 200\r\n"_ba << false << "broken: The reply is not an HTTP response";
    // Each interim response is only 25 bytes, so no single one is too large. The limit has to add
    // up over all of them: 3000 make 75,000 bytes.
    QTest::newRow("interim responses without end")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(3000) << false
        << "broken: The reply's header is too large";
}

void HttpResponseTest::responses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, close);
    QFETCH(QString, expected);
    // The cap of 16 is what the rows about the cap are measured against; changing it means
    // changing their bodies too.
    QCOMPARE(readWhole(bytes, close, 16), expected);
}

void HttpResponseTest::everySplitReadsTheSame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("close");

    QTest::newRow("length")
        << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n{\"a\":1}"_ba << false;
    QTest::newRow("chunked")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\n{\"a\r\n4\r\n\":1}"
           "\r\n0\r\nTrailer: 1\r\n\r\n"_ba
        << false;
    // Lines ending in a line feed alone are read like those with a carriage return, in the header
    // as well as between chunks.
    QTest::newRow("bare line feeds") << "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n2\n{}\n0\n\n"_ba
                                     << false;
    QTest::newRow("until the close")
        << "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"a\":1}"_ba << true;
    // After the two bytes of the chunk a line end is due, but "xx" follows. A cut between the two
    // must not change the verdict.
    QTest::newRow("broken chunk end")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}xx"_ba << false;
    QTest::newRow("disagreeing lengths")
        << "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}"_ba << false;
}

// Cut in two at every position, and fed byte by byte, a response reads as it does in one piece.
void HttpResponseTest::everySplitReadsTheSame()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, close);
    const QString whole = readWhole(bytes, close, 1024);
    // A row that ends in "need more" would prove little, since a reader that ignored its input
    // would pass as well. New rows must therefore reach an end.
    QVERIFY(!whole.startsWith(QStringLiteral("need more")));
    // The bounds include both 0 and the full size, so an empty piece before the first byte and one
    // after the last are tried too.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        HttpResponseReader reader(1024);
        reader.feed(QByteArrayView(bytes).first(cut));
        reader.feed(QByteArrayView(bytes).sliced(cut));
        if (close)
            reader.close();
        QVERIFY2(outcome(reader) == whole,
                 qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(outcome(reader))));
    }
    // One byte per call puts a boundary inside each line end, number and field name at once, which
    // a single cut cannot do.
    HttpResponseReader reader(1024);
    for (const char byte : bytes)
        reader.feed(QByteArrayView(&byte, 1));
    if (close)
        reader.close();
    QCOMPARE(outcome(reader), whole);
}

void HttpResponseTest::bytesAfterTheEndAreIgnored()
{
    // The bytes that follow {} look like a second response with status 500. They must neither
    // replace the first one's status and body nor turn a finished read into a broken one.
    HttpResponseReader reader;
    QCOMPARE(reader.feed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}HTTP/1.1 500 Oops\r\n\r\n"),
             State::Complete);
    QCOMPARE(reader.feed("more"), State::Complete);
    QCOMPARE(reader.close(), State::Complete);
    QCOMPARE(reader.response().status, 200);
    QCOMPARE(reader.response().body, QByteArray("{}"));
}

void HttpResponseTest::keepsConnection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("close"); // the connection closes after the bytes
    QTest::addColumn<bool>("kept");

    QTest::newRow("length") << "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"_ba << false << true;
    QTest::newRow("length zero") << "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"_ba << false << true;
    QTest::newRow("chunked") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"_ba
                             << false << true;
    QTest::newRow("chunked with trailer")
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\nT: 1\r\n\r\n"_ba << false
        << true;
    QTest::newRow("no content") << "HTTP/1.1 204 No Content\r\n\r\n"_ba << false << true;
    // Like 204, a 304 ends with its header even though it names no length, so the connection is
    // free again.
    QTest::newRow("not modified") << "HTTP/1.1 304 Not Modified\r\n\r\n"_ba << false << true;
    QTest::newRow("keep-alive named")
        << "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\n{}"_ba << false << true;
    QTest::newRow("Connection: close")
        << "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}"_ba << false << false;
    // The field name and its options are compared without regard to case, and close counts
    // anywhere in the comma-separated list.
    QTest::newRow("close in capitals, among other options")
        << "HTTP/1.1 200 OK\r\nconnection: Upgrade, CLOSE\r\nContent-Length: 2\r\n\r\n{}"_ba << false
        << false;
    // Repeated Connection fields count together: reading just the first would find keep-alive and
    // wrongly keep the connection.
    QTest::newRow("close in a second Connection field")
        << "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}"_ba
        << false << false;
    QTest::newRow("chunked, Connection: close")
        << "HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"_ba
        << false << false;
    QTest::newRow("HTTP/1.0") << "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\n{}"_ba << false << false;
    // For HTTP/1.0 the answer stays no, even when the server offers keep-alive and the length is
    // known.
    QTest::newRow("HTTP/1.0, keep-alive named")
        << "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\n{}"_ba << false << false;
    QTest::newRow("HTTP/1.0, no content") << "HTTP/1.0 204 No Content\r\n\r\n"_ba << false << false;
    // When the close itself marks the end of the body, nothing is left to reuse, whatever a
    // Connection field promises.
    QTest::newRow("framed by the close") << "HTTP/1.1 200 OK\r\n\r\n{}"_ba << true << false;
    QTest::newRow("framed by the close, keep-alive named")
        << "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\n\r\n{}"_ba << true << false;
    QTest::newRow("HTTP/1.0, framed by the close") << "HTTP/1.0 200 OK\r\n\r\n{}"_ba << true << false;
    // Surplus bytes would be taken for the start of the next reply, so the connection must not
    // carry another request although this response is complete.
    QTest::newRow("bytes after the response")
        << "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}HTTP/1.1 200 OK\r\n"_ba << false << false;
    // Until the third byte arrives the rest of this body is still due on the connection, so it
    // cannot be handed on.
    QTest::newRow("not complete") << "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n{}"_ba << false << false;
    QTest::newRow("broken") << "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\n"_ba << false << false;
}

// Whether the connection may carry another request after this response.
void HttpResponseTest::keepsConnection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, close);
    QFETCH(bool, kept);
    HttpResponseReader reader;
    reader.feed(bytes);
    if (close)
        reader.close();
    QCOMPARE(reader.keepsConnection(), kept);
}

// Provides a main() with a core application and no GUI. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(HttpResponseTest)
#include "http_response_test.moc"
