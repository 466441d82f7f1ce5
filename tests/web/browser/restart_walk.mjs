// A browser walks every page of the wizard through the installer itself in web
// mode, from the login to the installed product, and on each page the web
// server is killed: the installer starts another, which takes the browser's
// session over, so that the browser shows the page again and goes on to the
// next one with the same cookie, never meeting the login form again.
//   BASE_URL, PASSWORD and INSTALLER_LOG (the installer's log, which names each
//   web server it starts) from the environment.
import fs from 'node:fs';
import net from 'node:net';
import { check, finish, launchBrowser, openPage, until } from './browser.mjs';

const base = process.env.BASE_URL;
const port = Number(new URL(base).port);
const path = (page) => new URL(page.url()).pathname;

const webServers = () => [...fs.readFileSync(process.env.INSTALLER_LOG, 'utf8')
    .matchAll(/DEBUG: web server PID: (\d+)/g)].map((match) => Number(match[1]));
const accepts = () => new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.once('connect', () => { socket.destroy(); resolve(true); });
    socket.once('error', () => resolve(false));
});

// Kills the web server that serves now; returns once the installer has
// started the next one and it takes connections.
async function killWebServer() {
    const started = webServers();
    process.kill(started[started.length - 1], 'SIGKILL');
    await until(() => webServers().length > started.length, 'new web server in the log');
    await until(accepts, 'connection to the new web server');
}

const browser = await launchBrowser();
try {
    const { context, page } = await openPage(browser);
    // Loading the builds and the installation itself take their time on a
    // busy machine.
    page.setDefaultTimeout(150000);
    const session = async () => (await context.cookies()).find((cookie) => cookie.name === 'sessionID')?.value;

    await page.goto(base);
    await page.fill('input[name="password"]', process.env.PASSWORD);
    await Promise.all([page.waitForURL('**/summary.html'), page.click('#submitter')]);
    const loggedIn = await session();
    check(path(page) === '/summary.html' && loggedIn, 'the login leads to the summary');

    // The page shown again after a restart: the first request of the new
    // server lands on the wizard's current page, which is not always this one.
    const survives = async (target) => {
        await killWebServer();
        await page.goto(`${base}${target.slice(1)}`);
        if (path(page) !== target && !(await page.isVisible('input[name="password"]')))
            await page.goto(`${base}${target.slice(1)}`);
        check(path(page) === target && !(await page.isVisible('input[name="password"]')) &&
              await session() === loggedIn, `${target} is shown again, logged in with the same cookie, after a restart`);
    };

    await survives('/summary.html');
    await page.goto(`${base}preferences.html`);
    check(await page.isVisible('#target_dir'), 'the preferences are shown');
    await survives('/preferences.html');

    await page.goto(`${base}summary.html`);
    await Promise.all([page.waitForURL('**/iup.html'), page.click('li.install_upgrade_product a')]);
    await survives('/iup.html');
    await page.check('#checker_tavik');
    await page.selectOption('#rels_tavik', 'tavik-10.0.0');
    await page.selectOption('#itypes_tavik', 'typical');
    await page.check('#preview_tavik');
    await Promise.all([page.waitForURL('**/select_components.html'), page.click('#submitProds')]);
    await survives('/select_components.html');
    check(await page.isChecked('#tavik_core'), 'the selection of the product is still there');

    await Promise.all([page.waitForURL('**/cp.html'), page.click('#continue_button')]);
    await survives('/cp.html');
    await page.fill('#tavik_admin_email', 'admin@example.com');
    await page.fill('#tavik_admin_password', 'Sekrit-Pass-9');
    await Promise.all([page.waitForURL('**/install_progress.html'), page.click('#continue_button')]);
    await survives('/install_progress.html');
    await page.waitForSelector('#successor', { state: 'visible' });
    check(await page.isVisible('#tavik_ok'), 'the product is installed');

    await Promise.all([page.waitForURL((url) => url.pathname === '/summary.html'), page.click('#successor button')]);
    await survives('/summary.html');
    const tavik = await page.locator('#products tr', { hasText: 'Tavik' }).first().innerText();
    check(tavik.includes('v. 10.0.0'), `the summary shows Tavik installed (${tavik.trim()})`);
} finally {
    await browser.close();
}
finish();
