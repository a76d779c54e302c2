// The client's reader of HTTP responses, fed a server's bytes as they might arrive: the first byte of the
// input sets the size of the reads (0: all at once), the rest is what the server sends before it closes
// the connection. Whatever the bytes, the reader ends in a complete response or a failure, never reads
// past what it was given, and reads the same response whether the bytes came at once or in pieces.

#include "api/http_response.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>

namespace {

using State = HttpResponseReader::State;

struct Outcome
{
    State state;
    HttpResponse response; // when Complete
    QString problem;       // when Broken
};

// Reads `stream` in pieces of `readSize` bytes (all at once for 0), then as closed by the server.
Outcome readInPieces(QByteArrayView stream, qsizetype readSize)
{
    HttpResponseReader reader;
    qsizetype offset = 0;
    State state = State::NeedMore;
    while (offset < stream.size() && state == State::NeedMore) {
        const qsizetype piece = readSize > 0 ? std::min(readSize, stream.size() - offset) : stream.size();
        state = reader.feed(stream.sliced(offset, piece));
        offset += piece;
    }
    if (state == State::NeedMore)
        state = reader.close();
    return {state, reader.response(), reader.problem()};
}

bool sameOutcome(const Outcome& a, const Outcome& b)
{
    if (a.state != b.state)
        return false;
    if (a.state != State::Complete)
        return true;
    return a.response.status == b.response.status && a.response.headers == b.response.headers &&
           a.response.body == b.response.body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype readSize = data[0] % 17;
    const QByteArrayView stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const Outcome whole = readInPieces(stream, 0);
    require(whole.state != State::NeedMore, QStringLiteral("a closed connection left the reader waiting"));
    if (whole.state == State::Broken)
        require(!whole.problem.isEmpty(), QStringLiteral("a failure without a text"));
    if (whole.state == State::Complete) {
        require(whole.response.body.size() <= stream.size(), QStringLiteral("a body longer than the reply"));
        require(whole.response.status < 100 || whole.response.status >= 200,
                QStringLiteral("an interim response taken for the reply"));
    }
    const Outcome pieces = readInPieces(stream, readSize);
    require(sameOutcome(whole, pieces),
            QStringLiteral("reads of %1 bytes gave another response").arg(readSize));
    return 0;
}
