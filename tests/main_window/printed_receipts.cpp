#include "main_window/printed_receipts.h"

#include "printing/pdf_reader.h"

namespace {

constexpr double renderDotsPerInch = 300;

} // namespace

PrintedPage PrintedPage::read(const QByteArray& pdf)
{
    const PdfReader reader(pdf);
    return {reader.lineTexts(), decodeQrCode(reader.render(renderDotsPerInch))};
}
