/*
 * Wraps an incremental SHA-1 context, so text can be fed in pieces before the digest is taken as
 * hex.
 */
#include "game/online/Sha1.h"

Sha1::Sha1() { sha1_init(&context_); }

void Sha1::update(const std::string& bytes)
{
    sha1_update(&context_, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
}

std::string Sha1::final()
{
    uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&context_, sizeof digest, digest);
    sha1_init(&context_);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * sizeof digest);
    for (uint8_t byte : digest) {
        // The high four bits go first: a byte of 0x4f gives "4f", and 0x05 keeps its leading zero.
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0f];
    }
    return hex;
}

std::string sha1Hex(const std::string& text)
{
    Sha1 hasher;
    hasher.update(text);
    return hasher.final();
}
