#pragma once
// SHA-1 over Nettle's implementation: feed bytes, take the digest as 40
// lowercase hexadecimal digits. Used only to mark scores the game stored itself
// (see ScoreHash.h), not for anything that needs a secure hash.

#include <nettle/sha1.h>

#include <string>

class Sha1 {
public:
    Sha1();

    void        update(const std::string& bytes);
    // The digest of everything fed since the start; the hasher then starts afresh.
    std::string final();

private:
    sha1_ctx context_;
};

// The digest of the text's bytes, as 40 lowercase hexadecimal digits.
std::string sha1Hex(const std::string& text);
