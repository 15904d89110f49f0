/*
 * Reopens the drawn PDF from memory, attaches the packet, sets the encryption and writes the
 * result to a second buffer, so the target path is touched only after all of that has succeeded.
 */
#include "files/PdfFinishing.h"

#include <exception>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "files/StreamSurface.h"

namespace hostapp {
namespace {

void AddMetadataStream(QPDF& pdf, const std::string& packet) {
  QPDFObjectHandle stream = pdf.newStream(packet);
  // This handle shares the stream's own dictionary, so keys set through it reach the stream.
  QPDFObjectHandle dictionary = stream.getDict();
  dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
  dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
  pdf.getRoot().replaceKey("/Metadata", stream);
}

}  // namespace

AIErr FinishPdfCopy(const std::string& drawn, const std::string& packet, const PdfEncryption& encryption,
                    const std::string& native) {
  std::string bytes;
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // qpdf reads from this buffer without copying it, so drawn must stay unchanged until write()
    // returns.
    pdf.processMemoryFile("drawn.pdf", drawn.data(), drawn.size());
    if (!packet.empty()) AddMetadataStream(pdf, packet);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    if (!ApplyPdfEncryption(writer, encryption)) return kBadParameterErr;
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    bytes.assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  } catch (const std::exception&) {
    return kCantHappenErr;
  }
  return WriteWholeFile(native, bytes) ? kNoErr : kCantHappenErr;
}

}  // namespace hostapp
