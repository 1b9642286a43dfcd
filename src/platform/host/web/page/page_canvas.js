// The picture on the page: the module's RGB rows (0x00RRGGBB words in its memory) onto a
// source canvas the size of the picture, drawn sharp-bilinear onto the visible canvas; and
// pictures as PNG files from the browser's own encoder.

// Rows first..end of the module's picture into RGBA pixels of the same width.
function copyRows(heap, rgb, width, first, end, pixels) {
  let at = rgb + first * width * 4;
  for (let i = first * width * 4, stop = end * width * 4; i < stop; i += 4, at += 4) {
    pixels[i] = heap[at + 2];
    pixels[i + 1] = heap[at + 1];
    pixels[i + 2] = heap[at];
    pixels[i + 3] = 255;
  }
}

// The module's picture on a canvas of its own size.
function pictureCanvas(heap, rgb, width, height) {
  const c = document.createElement('canvas');
  c.width = width;
  c.height = height;
  const image = new ImageData(width, height);
  copyRows(heap, rgb, width, 0, height, image.data);
  c.getContext('2d').putImageData(image, 0, 0);
  return c;
}

export function download(blob, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

export function encodePng(heap, rgb, width, height) {
  const url = pictureCanvas(heap, rgb, width, height).toDataURL('image/png');
  const text = atob(url.slice(url.indexOf(',') + 1));
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// F12: quorvane-0001.png, quorvane-0002.png, ... counted across visits.
export function downloadPng(heap, rgb, width, height) {
  pictureCanvas(heap, rgb, width, height).toBlob((blob) => {
    const n = (Number(localStorage.getItem('quorvane.pictures')) || 0) + 1;
    localStorage.setItem('quorvane.pictures', String(n));
    download(blob, 'quorvane-' + String(n).padStart(4, '0') + '.png');
  }, 'image/png');
}

export class PageCanvas {
  constructor(canvas) {
    this.canvas = canvas;
    this.source = document.createElement('canvas');  // the picture, one pixel a pixel
    this.scaled = document.createElement('canvas');  // the whole-number prescale
    this.image = null;
  }

  present(heap, rgb, width, height, first, end, left, top, viewWidth, viewHeight) {
    const source = this.source;
    if (source.width !== width || source.height !== height) {
      source.width = width;
      source.height = height;
      this.image = new ImageData(width, height);
    }
    copyRows(heap, rgb, width, first, end, this.image.data);
    source.getContext('2d').putImageData(this.image, 0, 0, 0, first, width, end - first);
    this.drawSharp(first, end, left, top, viewWidth, viewHeight);
  }

  // Sharp-bilinear, as the window draws it: each picture pixel becomes a block of whole
  // device pixels, then a smooth step to the exact size. Only the rows first..end are drawn
  // anew, with the smooth step's reach of one block around them.
  drawSharp(first, end, left, top, viewWidth, viewHeight) {
    const { canvas, source, scaled } = this;
    const ratio = window.devicePixelRatio || 1;
    const backWidth = Math.round(viewWidth * ratio), backHeight = Math.round(viewHeight * ratio);
    if (canvas.width !== backWidth || canvas.height !== backHeight) {
      canvas.width = backWidth;
      canvas.height = backHeight;
      canvas.style.width = viewWidth + 'px';
      canvas.style.height = viewHeight + 'px';
    }
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    const w = source.width, h = source.height;
    const px = Math.max(1, Math.floor(backWidth / w)), py = Math.max(1, Math.floor(backHeight / h));
    const ctx = canvas.getContext('2d');
    if (px * w === backWidth && py * h === backHeight) {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(source, 0, first, w, end - first, 0, first * py, backWidth, (end - first) * py);
      return;
    }
    if (scaled.width !== px * w || scaled.height !== py * h) {
      scaled.width = px * w;
      scaled.height = py * h;
      first = 0;
      end = h;
    }
    const sctx = scaled.getContext('2d');
    sctx.imageSmoothingEnabled = false;
    sctx.drawImage(source, 0, first, w, end - first, 0, first * py, px * w, (end - first) * py);
    const yScale = backHeight / h;
    const y0 = Math.max(0, Math.floor((first - 1) * yScale));
    const y1 = Math.min(backHeight, Math.ceil((end + 1) * yScale));
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, y0, backWidth, y1 - y0);
    ctx.clip();
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    ctx.drawImage(scaled, 0, 0, backWidth, backHeight);
    ctx.restore();
  }
}
