#pragma once
// The PNGs of the atlases a loading view is about to load, decoded on a worker
// thread while its frames go by, so that the frame of the swap only uploads.
// The swap itself stays where it was, on the main thread (the GL calls and the
// store's bookkeeping are the main thread's): the worker only fills the
// scratch it is given, and the main thread takes the pixels after waiting for
// it (std::future), so the two never share anything while it runs.
//
// The images follow each other in the scratch's kept room (the store's, made
// resident by the start-up loads), so decoding them faults in no page; what
// does not fit gets a block of its own, freed by done() after its upload.
//
// Watch for: the worker logs nothing (the log is the main thread's); a file
// it could not decode comes back empty, and the load decodes it again the
// ordinary way, which logs why and falls back as any failed decode does.

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "engine/render/PngImage.h"

class AtlasPrefetch {
public:
    struct File {
        int32_t     atlas; // the store's atlas index
        std::string pngPath;
        size_t      bytes; // its pixels as the description gives its size, to reserve room
    };

    // scratch: where the pixels go; the worker's from start() to the wait.
    explicit AtlasPrefetch(PngScratch& scratch) : scratch_(scratch) {}
    ~AtlasPrefetch() { drop(); }
    AtlasPrefetch(const AtlasPrefetch&) = delete;
    AtlasPrefetch& operator=(const AtlasPrefetch&) = delete;

    // Starts decoding the files on a worker, after waiting for and dropping
    // an earlier run's pixels.
    void     start(std::vector<File> files);
    // The atlas's decoded pixels, handed out once (waits for the worker the
    // first time); an empty image when it was not asked for or did not decode.
    // They stay valid until done() with them, drop() or the next start().
    PngImage take(int32_t atlas);
    // The pixels take() gave are uploaded: a block of their own is freed, and
    // once every image is taken and done the scratch is free again.
    void     done(const PngImage& image);
    // Waits for the worker, forgets the pixels not taken and empties the scratch.
    void     drop();
    // Whether a run was started and not yet waited for.
    bool     running() const { return running_.valid(); }
    // Images decoded and not yet handed to done() (after the wait).
    size_t   held() const { return held_; }

private:
    void wait();

    PngScratch&                        scratch_;
    std::vector<File>                  files_;
    std::vector<PngImage>              ready_; // by file, after the wait; taken ones empty
    size_t                             held_ = 0;
    std::future<std::vector<PngImage>> running_;
};
