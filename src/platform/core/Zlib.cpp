/*
 * Packs byte strings into zlib streams, unpacks them again, and checks a packed stream against
 * expected bytes without building the unpacked copy. Both unpacking routines run inflate in 32 KiB
 * steps and accept a result only once the stream has reached its end. Compress and Decompress
 * return empty bytes for empty input and for failure alike.
 */
#include "fw/Zlib.h"

#include <zlib.h>

#include <new>

namespace fw {

Bytes Zlib::Compress(std::string_view data) {
  if (data.empty()) return {};
  try {
    // This is an upper bound; compress overwrites size with the real length, which the later
    // resize trims to.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size, '\0');
    int rc = compress(reinterpret_cast<Bytef*>(out.data()), &size,
                      reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()));
    if (rc != Z_OK) return {};
    out.resize(size);
    return out;
  } catch (...) {
    return {};
  }
}

Bytes Zlib::Decompress(std::string_view data) {
  if (data.empty()) return {};
  try {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return {};
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    Bytes out;
    char chunk[1 << 15];
    int rc = Z_OK;
    while (rc == Z_OK) {
      zs.next_out = reinterpret_cast<Bytef*>(chunk);
      zs.avail_out = sizeof chunk;
      rc = inflate(&zs, Z_NO_FLUSH);
      // Input that stops early makes inflate report an error here, so the partial output is
      // dropped at the end.
      if (rc != Z_OK && rc != Z_STREAM_END) break;
      out.append(chunk, sizeof chunk - zs.avail_out);
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : Bytes();
  } catch (...) {
    return {};
  }
}

bool Zlib::DecompressesTo(std::string_view data, std::string_view expected) {
  if (data.empty()) return false;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  char chunk[1 << 15];
  std::size_t done = 0;
  bool same = true;
  int rc = Z_OK;
  while (rc == Z_OK && same) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const std::size_t got = sizeof chunk - zs.avail_out;
    // While same holds, done is at most expected.size(), so the subtraction cannot wrap, and
    // testing the length first stops output that runs past the end of expected.
    same = got <= expected.size() - done && expected.compare(done, got, std::string_view(chunk, got)) == 0;
    done += got;
  }
  inflateEnd(&zs);
  return same && rc == Z_STREAM_END && done == expected.size();
}

}  // namespace fw
