/*
 * Converts one code page 932 character at a time through an iconv descriptor that each thread
 * opens on its first call and closes when it ends.
 */
#include <iconv.h>

#include "data/SjisChar.h"

namespace pelmora::detail {

namespace {

class Converter {
  public:
    Converter() : cd_(iconv_open("UTF-8", "CP932")) {}
    ~Converter() {
        if (Valid()) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    bool Append(std::string_view in, std::string& out) {
        char buf[8];
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char* dst = buf;
        size_t room = sizeof buf;
        // Puts the descriptor back in its initial state, so that a failed character leaves nothing
        // behind for this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left != 0) {
            return false;
        }
        out.append(buf, static_cast<size_t>(dst - buf));
        return true;
    }

  private:
    iconv_t cd_;
};

}  // namespace

bool AppendSjisChar(std::string_view bytes, std::string& out) {
    thread_local Converter converter;
    // A descriptor that failed to open is kept too, so every later call in that thread returns
    // false.
    return converter.Valid() && converter.Append(bytes, out);
}

}  // namespace pelmora::detail
