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
 # the font stands other glyphs in for these four
 0xe2:[0xFE,0xC6,0xC0,0xC0,0xC0,0xC0,0xC0,0x00],
 0xea:[0x38,0x6C,0xC6,0xC6,0x6C,0x6C,0xEE,0x00],
 0xe0:[0x00,0x00,0x76,0xDC,0xC8,0xDC,0x76,0x00],
 0xed:[0x06,0x0C,0x7E,0xDB,0xDB,0x7E,0x60,0xC0],
}
# The font draws double lines as single ones; double and mixed box glyphs are
# drawn here from their arms on the same tracks as the font's single lines.
ARMS={179:(1,1,0,0),180:(1,1,1,0),181:(1,1,2,0),182:(2,2,1,0),183:(0,2,1,0),184:(0,1,2,0),185:(2,2,2,0),186:(2,2,0,0),
187:(0,2,2,0),188:(2,0,2,0),189:(2,0,1,0),190:(1,0,2,0),191:(0,1,1,0),192:(1,0,0,1),193:(1,0,1,1),194:(0,1,1,1),
195:(1,1,0,1),196:(0,0,1,1),197:(1,1,1,1),198:(1,1,0,2),199:(2,2,0,1),200:(2,0,0,2),201:(0,2,0,2),202:(2,0,2,2),
203:(0,2,2,2),204:(2,2,0,2),205:(0,0,2,2),206:(2,2,2,2),207:(1,0,2,2),208:(2,0,1,1),209:(0,1,2,2),210:(0,2,1,1),
211:(2,0,0,1),212:(1,0,0,2),213:(0,1,0,2),214:(0,2,0,1),215:(2,2,1,1),216:(1,1,2,2),217:(1,0,1,0),218:(0,1,0,1)}
# Tracks: single lines sit on the middle track, double lines on the two outer ones.
VMID=(3,4); VLEFT=(1,2); VRIGHT=(5,6)
HMID=4; HTOP=3; HBOT=5
def near_v(kind, side):  # the vertical track of a vertical arm nearest to a horizontal arm on `side`
    if kind==1: return VMID
    return VLEFT if side=='left' else VRIGHT
def far_v(kind, side):
    if kind==1: return VMID
    return VRIGHT if side=='left' else VLEFT
def near_h(kind, side):  # side: 'up' or 'down'
    if kind==1: return (HMID,HMID)
    return (HTOP,HTOP) if side=='up' else (HBOT,HBOT)
def far_h(kind, side):
    if kind==1: return (HMID,HMID)
    return (HBOT,HBOT) if side=='up' else (HTOP,HTOP)
def glyph(up,down,left,right):
    px=set()
    def hline(y,x0,x1):
        for x in range(min(x0,x1),max(x0,x1)+1): px.add((x,y))
    def vline(x,y0,y1):
        for y in range(min(y0,y1),max(y0,y1)+1): px.add((x,y))
    # horizontal arms
    for side,kind in (('left',left),('right',right)):
        if not kind: continue
        edge = 0 if side=='left' else 7
        lines = [HMID] if kind==1 else [HTOP,HBOT]
        for y in lines:
            # the vertical arm on the same side of the line as this line's offset
            if y==HTOP: nearv, farv = up, down
            elif y==HBOT: nearv, farv = down, up
            else: nearv, farv = (up or down), (up or down)
            if y==HMID:
                kinds=[k for k in (up,down) if k]
                if kinds:
                    k=max(kinds) if True else None
                    tr = near_v(k, side) if k==2 else VMID
                    end = tr[1] if side=='left' else tr[0]
                else:
                    end = 4 if side=='left' else 3
            elif nearv:
                tr=near_v(nearv, side); end = tr[1] if side=='left' else tr[0]
            elif farv:
                tr=far_v(farv, side); end = tr[1] if side=='left' else tr[0]
            else:
                end = 4 if side=='left' else 3
            hline(y, edge, end)
    for side,kind in (('up',up),('down',down)):
        if not kind: continue
        edge = 0 if side=='up' else 7
        lines = [VMID] if kind==1 else [VLEFT,VRIGHT]
        for tr in lines:
            if tr==VLEFT: nearh, farh = left, right
            elif tr==VRIGHT: nearh, farh = right, left
            else: nearh=farh=None
            if tr==VMID:
                kinds=[k for k in (left,right) if k]
                if kinds:
                    k=max(kinds)
                    t = near_h(k, side) if k==2 else (HMID,HMID)
                    end = t[1] if side=='up' else t[0]
                else:
                    end = 4 if side=='up' else 3
            elif nearh:
                t=near_h(nearh, side); end = t[1] if side=='up' else t[0]
            elif farh:
                t=far_h(farh, side); end = t[1] if side=='up' else t[0]
            else:
                end = 4 if side=='up' else 3
            for x in tr: vline(x, edge, end)
    rows=[]
    for y in range(8):
        b=0
        for x in range(8):
            if (x,y) in px: b|=0x80>>x
        rows.append(b)
    return rows
own[30]=[0x00,0x18,0x18,0x3C,0x3C,0x7E,0x7E,0x00]
own[31]=[0x00,0x7E,0x7E,0x3C,0x3C,0x18,0x18,0x00]
for c,arms in ARMS.items():
    if 2 in arms: own[c]=glyph(*arms)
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
print('// console-setup-linux; the glyphs it lacks or stands others in for (16, 17,')
print('// 30, 31, 158, 169, 224, 226, 234, 236, 237, 239, 240 and the double-line')
print('// boxes) are drawn by hand.')
print('const std::array<std::array<std::uint8_t, 8>, 256> font8x8{{')
for c,b in enumerate(rows):
    print('    {{' + ', '.join('0x%02X'%x for x in b) + '}},  // %d' % c)
print('}};')
