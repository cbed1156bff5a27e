#include "data/Sjis.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace pelmora {

namespace {

class Converter {
  public:
    Converter() : cd_(iconv_open("UTF-8", "CP932")) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::string Convert(std::string_view in) {
        std::string out;
        std::vector<char> buf(in.size() * 4 + 8);
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (left > 0) {
            char* dst = buf.data();
            size_t room = buf.size();
            const size_t rc = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf.data(), static_cast<size_t>(dst - buf.data()));
            if (rc == static_cast<size_t>(-1) && left > 0) {
                if (errno == E2BIG) {
                    continue;
                }
                // An invalid or cut-short character: show a replacement and step over
                // the whole double-byte character where there is one.
                out += "\xEF\xBF\xBD";
                const size_t step =
                    (IsSjisLeadByte(static_cast<unsigned char>(*src)) && left > 1) ? 2 : 1;
                src += step;
                left -= step;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
};

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    thread_local Converter converter;
    if (!converter.Valid()) {
        // Without a converter keep plain ASCII and mark the rest.
        std::string out;
        for (unsigned char c : sjis) {
            out += c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?");
        }
        return out;
    }
    return converter.Convert(sjis);
}

}  // namespace pelmora
