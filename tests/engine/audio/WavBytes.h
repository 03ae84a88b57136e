/*
 * Collects chunks in one growing body, and Bytes() puts the RIFF header in front of them. Chunks
 * appear in the order of the calls, and neither order nor content is checked, so a test can leave
 * out, misplace or falsify parts.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds RIFF/WAVE files byte by byte, so that tests can make well-formed and broken ones alike.
class WavBytes {
  public:
    // A negative declared size means the true one. Odd bodies get a pad byte that the size does
    // not count, as RIFF requires: 3 bytes are declared as 3 and take up 4.
    WavBytes& Chunk(const std::string& id, const std::vector<uint8_t>& body, int64_t declaredSize = -1) {
        Append(id);
        U32(static_cast<uint32_t>(declaredSize >= 0 ? declaredSize : static_cast<int64_t>(body.size())));
        _body.insert(_body.end(), body.begin(), body.end());
        if (body.size() % 2 == 1)
            _body.push_back(0);
        return *this;
    }
    WavBytes& Format(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits) {
        std::vector<uint8_t> fmt;
        auto put16 = [&](uint16_t v) { fmt.insert(fmt.end(), {uint8_t(v), uint8_t(v >> 8)}); };
        auto put32 = [&](uint32_t v) { put16(uint16_t(v)), put16(uint16_t(v >> 16)); };
        put16(code);
        put16(channels);
        put32(rate);
        put32(rate * channels * bits / 8);
        put16(uint16_t(channels * bits / 8));
        put16(bits);
        return Chunk("fmt ", fmt);
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
        // The RIFF size counts the four letters of WAVE as well as the chunks.
        const auto size = static_cast<uint32_t>(_body.size() + 4);
        out.insert(out.end(), {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)});
        out.insert(out.end(), {'W', 'A', 'V', 'E'});
        out.insert(out.end(), _body.begin(), _body.end());
        return out;
    }

  private:
    void Append(const std::string& id) { _body.insert(_body.end(), id.begin(), id.end()); }
    void U32(uint32_t v) {
        _body.insert(_body.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    }
    std::vector<uint8_t> _body;
};
