// Opens the plug-in's editor through the VST 2.4 interface in a window of its own on the
// X display (Xvfb in CI), lets it paint, and writes what the screen shows as a PNG.
//     QuellarnEditorScreenshot PLUGIN.so OUTPUT.png [WIDTH HEIGHT]
// With WIDTH and HEIGHT the mouse first drags the editor's resize corner by as much as
// takes the window from its opening size to that size (the editor's limits still apply).

#include "VstHost.h"
#include "XEditorSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
    // Xlib's default handler ends the process on a protocol error; this one prints the error and
    // returns, so the run goes on. Xlib ignores the returned value.
    int reportXError (Display* display, XErrorEvent* error)
    {
        char text[256] = {};
        XGetErrorText (display, error->error_code, text, sizeof (text) - 1);
        std::fprintf (stderr, "X error (ignored): %s, request %d\n", text, error->request_code);
        return 0;
    }

    // Gives true only once the whole PNG is written and the file has closed without error. The
    // caller keeps ownership of the image, which must cover at least width by height pixels.
    bool writePng (const std::string& path, XImage* image, int width, int height)
    {
        auto* file = std::fopen (path.c_str(), "wb");

        if (file == nullptr)
            return false;

        auto* png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        auto* info = png_create_info_struct (png);

        // libpng reports errors by jumping back here, where setjmp then gives a nonzero value, so
        // a failure in any later png call frees the structs, closes the file and returns false.
        if (setjmp (png_jmpbuf (png)))
        {
            png_destroy_write_struct (&png, &info);
            std::fclose (file);
            return false;
        }

        png_init_io (png, file);
        png_set_IHDR (png, info, static_cast<png_uint_32> (width), static_cast<png_uint_32> (height), 8,
                      PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info (png, info);

        std::vector<png_byte> row (static_cast<size_t> (width) * 3);

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                auto* out = &row[static_cast<size_t> (x) * 3];
                // The fixed shifts fit pixels with red in bits 16 to 23, green in 8 to 15 and blue
                // in 0 to 7: 0x336699 becomes the bytes 0x33, 0x66, 0x99.
                out[0] = static_cast<png_byte> ((pixel & image->red_mask) >> 16);
                out[1] = static_cast<png_byte> ((pixel & image->green_mask) >> 8);
                out[2] = static_cast<png_byte> (pixel & image->blue_mask);
            }

            png_write_row (png, row.data());
        }

        png_write_end (png, nullptr);
        png_destroy_write_struct (&png, &info);
        // Closing flushes what stdio still buffers, so a full disk may only show here.
        return std::fclose (file) == 0;
    }
}

int main (int argc, char** argv)
{
    if (argc != 3 && argc != 5)
    {
        std::fprintf (stderr, "usage: %s PLUGIN.so OUTPUT.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }

    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        std::fprintf (stderr, "no X display (run under xvfb-run)\n");
        return 1;
    }

    XSetErrorHandler (reportXError);

    // Stays 1 on every path except a fully written PNG.
    int status = 1;

    {
        // The inner scope destroys the session, then the host it refers to, before the display is
        // closed.
        VstHost host (argv[1]);

        if (host.effect() == nullptr)
        {
            std::fprintf (stderr, "could not load %s\n", argv[1]);
        }
        else
        {
            const auto root = DefaultRootWindow (display);
            XEditorSession session (host, display);
            session.open();
            session.idle (300);

            int width = 0, height = 0;

            if (argc == 5)
                session.dragCornerTowards (std::atoi (argv[3]), std::atoi (argv[4]));

            // Read after any drag, so the size includes the editor's own limits rather than the
            // numbers asked for.
            if (session.editorSize (width, height))
            {
                XResizeWindow (display, session.hostWindow(), static_cast<unsigned> (width), static_cast<unsigned> (height));
                session.idle (1000);

                // Grabs the root window from its top left corner, child windows included. A
                // rectangle reaching past the screen, such as 1280 wide on a 1024 screen, is an X
                // error: the handler prints it, the image is null and the status stays 1.
                if (auto* image = XGetImage (display, root, 0, 0, static_cast<unsigned> (width), static_cast<unsigned> (height), AllPlanes, ZPixmap))
                {
                    if (writePng (argv[2], image, width, height))
                    {
                        std::printf ("%s: %d x %d\n", argv[2], width, height);
                        status = 0;
                    }

                    XDestroyImage (image);
                }
            }
            else
            {
                std::fprintf (stderr, "the editor reported no size\n");
            }
        }
    }

    XCloseDisplay (display);
    return status;
}
