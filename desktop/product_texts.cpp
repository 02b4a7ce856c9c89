#include "product_texts.h"

#include "product.h"
#include "utf8_text.h"

namespace {

const NativeString kMakerAndProductName = NTEXT("Brontavo Quellix");
const NativeString kSchemeEnd = NTEXT("://");

NativeString PageUnder(const NativeString& webAddress, const NativeString& page) {
  const std::size_t hostStart = webAddress.find(kSchemeEnd);
  const std::size_t lastSlash = webAddress.rfind(NTEXT('/'));
  if (hostStart == NativeString::npos || lastSlash < hostStart + kSchemeEnd.size())
    return webAddress + NTEXT('/') + page;
  return webAddress.substr(0, lastSlash + 1) + page;
}

}  // namespace

NativeString MainWindowCaption() {
  return kMakerAndProductName + NTEXT(" v") + NativeFromUtf8(kProductVersionShort);
}

NativeString AboutBoxProductName() { return kMakerAndProductName; }

NativeString AboutBoxVersion() { return NTEXT("Version ") + NativeFromUtf8(kProductVersionQuad); }

NativeString WebAddress() { return NativeFromUtf8(kWebAddress); }

NativeString WebAddressText(const NativeString& webAddress) {
  NativeString text = webAddress;
  if (const std::size_t scheme = text.find(kSchemeEnd); scheme != NativeString::npos)
    text.erase(0, scheme + kSchemeEnd.size());
  // One slash at most is dropped, and an address that is empty by now is left alone.
  if (!text.empty() && text.back() == NTEXT('/')) text.pop_back();
  return text;
}

NativeString LikePageAddress(const NativeString& webAddress) {
  return PageUnder(webAddress, NTEXT("like"));
}

NativeString SharePageAddress(const NativeString& webAddress) {
  return PageUnder(webAddress, NTEXT("share"));
}

NativeString TrayIconHint(const NativeString& countsText) {
  const NativeString product = NativeFromUtf8(kProductName);
  return countsText.empty() ? product : product + NTEXT(": ") + countsText;
}
