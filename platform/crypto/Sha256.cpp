/*
 * Hashes a byte range through OpenSSL's EVP interface and spells the digest as hex, with both
 * public overloads feeding one helper.
 */
#include "platform/crypto/Sha256.h"

#include "platform/core/Exceptions.h"

#include <memory>
#include <openssl/evp.h>

namespace platform {

namespace {
std::string Digest(const void* data, std::size_t size) {
    // Owns the context, so it is freed on return and on the throw below. A failed allocation
    // leaves it null, which the next check catches.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data, size) != 1 || EVP_DigestFinal_ex(ctx.get(), out, &length) != 1)
        throw InvalidOperationException("SHA-256 is not available");
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    // Two characters for each byte: 32 bytes make 64.
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(hex[out[i] >> 4]);
        text.push_back(hex[out[i] & 15]);
    }
    return text;
}
} // namespace

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    return Digest(bytes.data(), bytes.size());
}
std::string Sha256Hex(std::string_view text) {
    return Digest(text.data(), text.size());
}

} // namespace platform
