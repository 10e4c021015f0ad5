#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz suite (corpus/<target>/). Run from anywhere; the files are
kept in the repository, this script only documents how they were made."""
import io, os, struct, subprocess, wave

HERE = os.path.dirname(os.path.abspath(__file__))

def put(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data if isinstance(data, bytes) else data.encode('latin-1'))

put('catalogue', 'lines', "// comment\nFernelius 10.5 S 20.25W 12 2100 1 0 3 0 0 45 200 0\n"
    "Mare\xcaNubium 21.3 S 16.6W 715 0 2 1 5 -2 30 52 300 1427\n\r"
    "Copernicus 9.62 N 20.08W 96 3760 1 1 6 2 -15 13 60 0\r\n")
put('catalogue', 'short', "A 1 N 2E 3 4 5 6 7 8 9 10 11 12\nB 1S 2W 3 4 5 6 7 8 9 10 11 12\n")
put('alternate_names', 'crlf', "\x2d\x01#Sea of Crises\r\nBay\r\n// comment\r\nCaf\xc3\xa9\r\nLast")
put('alternate_names', 'lfcr', "\xff\xff#One\n\rTwo\n\r// c\n\rThree\n\r\n\rFour")
put('feature_details', 'sections', "\x04preamble\xa5Origin\rNamed after.\r\xa5Notes\rFine.\r"
    "// remark\r\r\xa5|\r\xa5N\rnotes \x8e\r\xa5O\ro\r")
put('cities', 'table', "// places\nBoston\tMA\t42.36\t71.06\t5\n\rNew\xa0York\tNY\t40.71\t74.01\t5\r\n"
    "\nLondon\tUK\t51.5\t0.1\t0\nC\tD\t1e3\t2\t32767\n")
put('page_markup', 'page', "\x40\x0c<H1>Copernicus</H1><P>A <B>bright</B> crater, see "
    "<A HREF=\"../Definitions/Page 13\">rays</A>.<BR><IMG SRC=\"Tycho.jpg\">"
    "<TABLE><TR><TD>a</TD><TD>b</TD></TR></TABLE><CENTER>x</CENTER><HR>")
put('subset_list', 'names', "Copernicus\r\nTycho  \nKepler\n\rTycho\nA\nMare Imbrium\r")
put('cipher', 'blocks', bytes([15]) + b"Bexo70531Quarny" + bytes(range(64)))
put('cipher', 'segments', bytes([7]) + b"ab/cd e" + bytes(range(200, 256)) + b"tail")
put('photo_set_info', 'two', "2\n//First.jpg\n10.5 12\n300 310\n1.5 -2 0\n"
    "// Second.jpg \n11 12\n301 311\n0 0 3.25\n")
put('photo_set_info', 'far', "-1\n5 5\n100 100\n0 0 180\n")
put('observing_log', 'rows', "<TABLE BORDER=1><TR><TH>Date</TH><TH>Object</TH></TR>\n"
    "<TR><TD>01/02/26</TD><TD>Tycho</TD><TD>ok</TD></TR>\n\n<TR><TD>01/03/26</TD><TD>Pla")
put('observing_log', 'empty', "")
put('settings_records', 'whole', bytes([150, 13, 153]) + bytes(1204) + bytes(104) +
    struct.pack('<hh', 2, 0) + bytes(1224))
put('settings_records', 'short', bytes([3, 1, 2]) + bytes(range(48)))
# A shipped favorite as the data build writes it, whole and cut short.
shipped = os.path.join(HERE, '..', '..', 'build', 'bin', 'Presets', 'Craters over 100 km.LES')
if os.path.exists(shipped):
    with open(shipped, 'rb') as f:
        favorite = f.read()
    put('favorite_file', 'craters_over_100_km', favorite)
    put('favorite_file', 'truncated', favorite[:700])

def wav(channels, width, rate, frames, extra=b''):
    buffer = io.BytesIO()
    with wave.open(buffer, 'wb') as w:
        w.setnchannels(channels); w.setsampwidth(width); w.setframerate(rate)
        w.writeframes(bytes((i * 7) & 0xff for i in range(frames * channels * width)))
    data = buffer.getvalue()
    if extra:
        info = b'INFO' + b'ISFT' + struct.pack('<I', len(extra)) + extra
        data = data + b'LIST' + struct.pack('<I', len(info)) + info
        data = data[:4] + struct.pack('<I', len(data) - 8) + data[8:]
    return data
put('wav', 'mono16', wav(1, 2, 22050, 40, b'speech\0'))
put('wav', 'stereo8', wav(2, 1, 8000, 30))
# A tiny JPEG from ImageMagick.
try:
    jpeg = subprocess.run(['convert', '-size', '16x12', 'gradient:red-blue', 'jpeg:-'],
                          check=True, capture_output=True).stdout
    put('jpeg', 'gradient.jpg', jpeg)
    gray = subprocess.run(['convert', '-size', '9x7', 'gradient:', '-colorspace', 'Gray',
                           '-interlace', 'JPEG', 'jpeg:-'], check=True, capture_output=True).stdout
    put('jpeg', 'gray-progressive.jpg', gray)
except (OSError, subprocess.CalledProcessError):
    pass
