#!/usr/bin/env python3
# Converts the VGA8 console font of console-setup-linux into console/font8x8.cpp:
#   python3 tools/font/convert_vga8.py > console/font8x8.cpp
# Run once by hand; the converted table is committed.
import gzip, sys, codecs
ctrl = [0x263A,0x263B,0x2665,0x2666,0x2663,0x2660,0x2022,0x25D8,0x25CB,0x25D9,0x2642,0x2640,0x266A,0x266B,0x263C,0x25BA,0x25C4,0x2195,0x203C,0x00B6,0x00A7,0x25AC,0x21A8,0x2191,0x2193,0x2192,0x2190,0x221F,0x2194,0x25B2,0x25BC]
def cp437(c):
    if c==0: return None
    if 1<=c<=31: return ctrl[c-1]
    if c==127: return 0x2302
    if c==255: return 0xA0
    return ord(bytes([c]).decode('cp437'))
def load(path):
    d=gzip.open(path).read()
    if d[:2]==b'\x36\x04':
        mode=d[2]; size=d[3]; n=512 if mode&1 else 256
        glyphs=[d[4+i*size:4+(i+1)*size] for i in range(n)]
        tab=d[4+n*size:]
        umap={}
        i=0; g=0
        import struct
        while g<n and i+1<len(tab):
            u=struct.unpack('<H',tab[i:i+2])[0]; i+=2
            if u==0xFFFF: g+=1; continue
            if u==0xFFFE: continue
            umap.setdefault(u,g)
        return glyphs,umap
    raise SystemExit('psf2?')
glyphs,umap=load('/usr/share/consolefonts/Uni2-VGA8.psf.gz')
alt={0x10:[0x25B6],0x11:[0x25C0]}
own={
 0x10:[0x80,0xE0,0xF8,0xFE,0xF8,0xE0,0x80,0x00],
 0x11:[0x02,0x0E,0x3E,0xFE,0x3E,0x0E,0x02,0x00],
 0x9e:[0xF8,0xCC,0xCC,0xFA,0xC6,0xCF,0xC6,0xC7],
 0xa9:[0x00,0x00,0x00,0xFC,0xC0,0xC0,0x00,0x00],
 0xec:[0x00,0x00,0x7E,0xDB,0xDB,0x7E,0x00,0x00],
 0xef:[0x78,0xCC,0xCC,0xCC,0xCC,0xCC,0xCC,0x00],
 0xf0:[0x00,0xFC,0x00,0xFC,0x00,0xFC,0x00,0x00],
}
rows=[]
for c in range(256):
    u=cp437(c)
    if c in own: b=own[c]
    elif u is None: b=[0]*8
    else: b=list(glyphs[umap[u]])
    rows.append(b)
assert rows[32]==[0]*8 and rows[255]==[0]*8
out=open(sys.stdout.fileno(),'w')
print('#include "console/font8x8.h"\n')
print('// The 8x8 code-page-437 glyphs, one byte a pixel row, the leftmost pixel in')
print('// the high bit. Converted from the public-domain VGA8 console font of')
print('// console-setup-linux; the seven glyphs it lacks (16, 17, 158, 169, 236, 239,')
print('// 240) are drawn by hand.')
print('const std::array<std::array<std::uint8_t, 8>, 256> font8x8{{')
for c,b in enumerate(rows):
    print('    {{' + ', '.join('0x%02X'%x for x in b) + '}},  // %d' % c)
print('}};')
